// Every routine that takes a pointer, called with all of its pointers null over live instances with controls: a
// host's missing answer word or record is never written or read through, and the instances live on.
#include "FrameworkFixture.h"

#include "rtas/framework/CEffectProcessAS.h"
#include "rtas/framework/CPluginControl.h"

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

using namespace testsupport;

namespace {

class InstanceWithControls : public CEffectProcessAS
{
public:
    InstanceWithControls()
    {
        AddControl(new CPluginControl_OnOff(HostFourCC("bypa"), "Master Bypass\nBypass", false, true));
        AddControl(new CPluginControl_Continuous(HostFourCC("gain"), "Gain", 0, 10, 5, true));
        AddControl(new CPluginControl_Discrete(HostFourCC("mode"), "Mode", 0, 4, 1, true));
        SetMasterBypassControl(1);
    }

protected:
    int32_t Render(bool) override { return 0; }
};

template <typename T>
T Filled(int32_t value)
{
    if constexpr (std::is_pointer_v<T>)
        return nullptr;
    else
        return T(value);
}

template <typename... P>
constexpr bool AnyPointer()
{
    return (std::is_pointer_v<P> || ...);
}

// An instance routine with every word of its own list set to value and every pointer null.
template <typename... P>
std::function<int32_t(uint32_t, int32_t, int32_t)> InstanceCall(int32_t(QOR_ROUTINE_CALL* routine)(uint32_t, int32_t,
                                                                                                     P...))
{
    if (!AnyPointer<P...>())
        return nullptr;
    return [routine](uint32_t typeNumber, int32_t index, int32_t value) {
        return routine(typeNumber, index, Filled<P>(value)...);
    };
}

// A group routine with every word of its list (a type number too) set to value and every pointer null.
template <typename... P>
std::function<int32_t(uint32_t, int32_t, int32_t)> GroupCall(int32_t(QOR_ROUTINE_CALL* routine)(P...))
{
    if (!AnyPointer<P...>())
        return nullptr;
    return [routine](uint32_t, int32_t, int32_t value) { return routine(Filled<P>(value)...); };
}

template <int Selector>
typename PlugInRoutine<Selector>::Type RoutineOf()
{
    PlugInRoutinePointer routine = nullptr;
    _PI_GetRoutineDescriptor(Selector, &routine);
    return reinterpret_cast<typename PlugInRoutine<Selector>::Type>(routine);
}

struct PointerRoutine
{
    int selector;
    const char* name;
    std::function<int32_t(uint32_t, int32_t, int32_t)> call;
};

std::vector<PointerRoutine> PointerRoutines()
{
    std::vector<PointerRoutine> routines;
    auto add = [&](int selector, const char* name, std::function<int32_t(uint32_t, int32_t, int32_t)> call) {
        if (call)
            routines.push_back({selector, name, std::move(call)});
    };
#define QOR_NULL_INSTANCE(sel, name, lock, params, names) add(sel, #name, InstanceCall(RoutineOf<sel>()));
#define QOR_NULL_GROUP(sel, name, lock, params, names) add(sel, #name, GroupCall(RoutineOf<sel>()));
#define QOR_NULL_NONE(...)
    QOR_PLUGIN_ROUTINES(QOR_NULL_INSTANCE, QOR_NULL_INSTANCE, QOR_NULL_INSTANCE, QOR_NULL_NONE, QOR_NULL_GROUP,
                        QOR_NULL_NONE)
#undef QOR_NULL_INSTANCE
#undef QOR_NULL_GROUP
#undef QOR_NULL_NONE
    add(98, "Routine98", GroupCall(RoutineOf<98>()));
    return routines;
}

class NullAnswers : public FrameworkTest
{
};

TEST_F(NullAnswers, EveryRoutineAnswersACodeForAMissingPointer)
{
    MakeGroup([]() -> CProcess* { return new InstanceWithControls; },
              []() -> CProcess* { return new InstanceWithControls; });
    const int32_t realTime = CreateInstance(kKvss);
    const int32_t audioSuite = CreateInstance(kKvam);
    const std::vector<PointerRoutine> routines = PointerRoutines();
    EXPECT_GE(routines.size(), 80u);
    for (const auto& [typeNumber, index] : {std::pair{kKvss, realTime}, std::pair{kKvam, audioSuite}}) {
        // Words of 0 (no such control, the first position), 1 (the bypass control, the first type) and 3 (the
        // discrete control, a real-time type) reach the early answers and the answers of real controls alike.
        for (const int32_t value : {0, 1, 3}) {
            for (const PointerRoutine& routine : routines) {
                SCOPED_TRACE(testing::Message() << "routine " << routine.selector << " (" << routine.name
                                                << ") of type " << typeNumber << ", words " << value);
                const int32_t answer = routine.call(typeNumber, index, value);
                // The routines that ask for a name answer that none could be written.
                if (routine.selector == 5 && value != 0)
                    EXPECT_EQ(answer, -7053);
            }
        }
    }
    EXPECT_EQ(Routine<5>()(HostFourCC("????"), 31, nullptr), -7053);
    // Both instances live on and answer as before.
    int32_t count = 0;
    EXPECT_EQ(Routine<40>()(kKvss, realTime, &count), 0);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(Routine<40>()(kKvam, audioSuite, &count), 0);
    EXPECT_EQ(Routine<20>()(kKvss, realTime), 0);
    EXPECT_EQ(Routine<20>()(kKvam, audioSuite), 0);
}

}  // namespace
