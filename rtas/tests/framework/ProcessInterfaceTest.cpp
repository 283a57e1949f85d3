// An instance's IProcess2 face as the host's engine uses it: the interface query, the DSP load and object, and the
// descriptions of the instance for the host's connection service.
#include "FrameworkFixture.h"

#include "rtas/framework/CDAEError.h"
#include "rtas/framework/CEffectProcess.h"
#include "rtas/framework/dsp/CProcessDSP.h"

#include <functional>
#include <new>
#include <string>
#include <vector>

using namespace testsupport;

namespace {

class FacedProcess : public CEffectProcess
{
public:
    // Answers 0 for every real-time setup, whatever identity and word it is given.
    int32_t SetUpForRealTime(const SProcessIdentity&, HostWord, int32_t) override { return 0; }
    // The 17 written here is the latency that the first test reads back through the face's
    // DescribeLatency.
    int32_t GetDelaySamples(int32_t* delay) override
    {
        *delay = 17;
        return 0;
    }
};

// An instance whose channel counts and latency throw what the test hands it.
class ThrowingProcess : public FacedProcess
{
public:
    // Shared by every ThrowingProcess. The test sets it before calling into the face and resets it
    // to null afterwards, so later calls and other instances do not throw.
    static inline std::function<void()> sThrow;
    // Each override gets the base's answer first and then lets Throw decide whether that answer
    // comes back or an exception leaves in its place.
    int32_t GetNumInputs() const override { return Throw(FacedProcess::GetNumInputs()); }
    int32_t GetNumOutputs() const override { return Throw(FacedProcess::GetNumOutputs()); }
    int32_t GetDelaySamples(int32_t* delay) override { return Throw(FacedProcess::GetDelaySamples(delay)); }

private:
    // Runs the current thrower, if there is one. When nothing is thrown, the answer comes back
    // unchanged, so an empty sThrow makes this a pass-through.
    static int32_t Throw(int32_t answer)
    {
        if (sThrow)
            sThrow();
        return answer;
    }
};

// A DSP object that keeps the connection calls an instance hands it.
class ConnectionRecordingDSP : public CProcessDSP
{
public:
    // Each connection call is recorded with the routine number it stands for (30 to 33), its
    // connection number and its record pointer. The record is null for the two clear calls.
    int32_t SetInputConnection(int32_t connection, void* record) override { return Note(30, connection, record); }
    int32_t ClearInputConnection(int32_t connection) override { return Note(31, connection, nullptr); }
    int32_t SetOutputConnection(int32_t connection, void* record) override { return Note(32, connection, record); }
    int32_t ClearOutputConnection(int32_t connection) override { return Note(33, connection, nullptr); }

    // One recorded call. Equality compares all three fields, so the test can match the whole
    // sequence in one comparison.
    struct Call
    {
        int32_t routine;
        int32_t connection;
        void* record;
        bool operator==(const Call& other) const
        {
            return routine == other.routine && connection == other.connection && record == other.record;
        }
    };
    // The calls, in the order the instance made them.
    std::vector<Call> calls;

private:
    // Answers with the negated routine number. For example, routine 31 answers -31, which cannot
    // be confused with the 0 the instance gives when it answers by itself.
    int32_t Note(int32_t routine, int32_t connection, void* record)
    {
        calls.push_back({routine, connection, record});
        return -routine;  // tells the routines' answers apart
    }
};

class ProcessInterface : public FrameworkTest
{
protected:
    // Builds the group with two FacedProcess makers on first use only, so later calls add
    // instances to the same group. It returns the instance found by type number at the index that
    // CreateInstance wrote into *index. The cast holds because both makers create a FacedProcess.
    CEffectProcess& Make(uint32_t typeNumber, int32_t* index)
    {
        if (!fGroup)
            MakeGroup([]() -> CProcess* { return new FacedProcess; }, []() -> CProcess* { return new FacedProcess; });
        *index = CreateInstance(typeNumber);
        return *static_cast<CEffectProcess*>(fGroup->FindProcessType(typeNumber)->FindProcess(*index));
    }
};

TEST_F(ProcessInterface, TheHostReachesTheInstanceThroughIProcess2)
{
    int32_t index = 0;
    CEffectProcess& process = Make(kKvms, &index);
    void* face = nullptr;
    // Querying the non-delegating side for IProcess2 gives the host's face, which must then answer
    // IProcess with the very same pointer.
    ASSERT_EQ(process.NonDelegatingQueryInterface(DOA::IID_IProcess2, &face), 0);
    ASSERT_NE(face, nullptr);
    auto* host = static_cast<IProcess2*>(face);
    void* same = nullptr;
    EXPECT_EQ(host->QueryInterface(DOA::IID_IProcess, &same), 0);
    EXPECT_EQ(same, face);
    host->Release();
    void* none = reinterpret_cast<void*>(1);
    EXPECT_EQ(host->QueryInterface(DOA::IID_IProcessType2, &none), DOA::E_NOINTERFACE);

    // With no DSP object set, the face reports a load of 100, both as a whole number and as a
    // double.
    EXPECT_EQ(host->GetDSPLoad(), 100);
    EXPECT_EQ(host->GetDSPLoadValue(), 100.0);
    EXPECT_EQ(host->GetDSPObject(), nullptr);
    // A live object on the stack. The face keeps its pointer and index 3 and hands them back
    // through GetDSPObject and GetDSPIndex.
    CProcessDSP object;
    EXPECT_EQ(host->SetDSPObject(&object, 3), 0);
    EXPECT_EQ(host->GetDSPObject(), &object);
    EXPECT_EQ(host->GetDSPIndex(), 3);
    // A pointer that is no live DSP object is refused and changes nothing.
    EXPECT_EQ(host->SetDSPObject(reinterpret_cast<CDSP*>(0x1000), 4), -7053);
    EXPECT_EQ(host->GetDSPObject(), &object);
    EXPECT_EQ(host->GetDSPIndex(), 3);

    // Zero-initialised, so each field that is checked below must have been written by
    // DescribeSpec.
    SFicPlugInSpec spec{};
    ASSERT_EQ(host->DescribeSpec(&spec), 0);
    EXPECT_EQ(spec.manufacturerID, HostFourCC("Qora"));
    EXPECT_EQ(spec.typeID, HostFourCC("Kvms"));
    EXPECT_EQ(spec.typeNumber, int32_t(kKvms));
    int32_t inputs = -1, outputs = -1, latency = -1;
    EXPECT_EQ(host->DescribeInputs(&inputs), 0);
    EXPECT_EQ(host->DescribeOutputs(&outputs), 0);
    EXPECT_EQ(host->DescribeLatency(&latency), 0);
    // This Kvms instance reports one input and two outputs, and its latency is FacedProcess's 17.
    EXPECT_EQ(inputs, 1);
    EXPECT_EQ(outputs, 2);
    EXPECT_EQ(latency, 17);
    EXPECT_EQ(host->DescribeInputs(nullptr), -7401) << "a missing answer is a code, never a crash";
    EXPECT_EQ(host->AnswerOneA(), 1);
    host->Release();

    // Routine 36 with the host's mark answers the same face.
    int32_t kind = 0;
    int32_t word = 0x47892354;
    // The value compared against is the face's address cast down to 32 bits.
    EXPECT_EQ(Routine<36>()(&kind, &word, kKvms, index), 0);
    EXPECT_EQ(word, int32_t(intptr_t(host)));

    // Taking the instance off its DSP happens with the rest of its teardown.
    EXPECT_EQ(Routine<20>()(kKvms, index), 0);
}

// For each Describe entry, the instance throws a library error code, then bad_alloc, then a plain
// int. Each time the entry must answer -7401 instead of letting the exception reach the host.
TEST_F(ProcessInterface, WhateverIsThrownInsideTheFaceAnswersTheCatchAll)
{
    MakeGroup([]() -> CProcess* { return new ThrowingProcess; });
    const int32_t index = CreateInstance(kKvss);
    auto& process = *static_cast<CEffectProcess*>(fGroup->FindProcessType(kKvss)->FindProcess(index));
    // Binding the instance to an IProcess2 reference calls the face directly, without a query.
    IProcess2& host = process;

    SFicPlugInSpec spec{};
    int32_t word = 0;
    using Entry = std::function<int32_t()>;
    const struct
    {
        const char* name;
        Entry entry;
    } entries[] = {
        {"DescribeSpec", [&] { return host.DescribeSpec(&spec); }},
        {"DescribeInputs", [&] { return host.DescribeInputs(&word); }},
        {"DescribeOutputs", [&] { return host.DescribeOutputs(&word); }},
        {"DescribeLatency", [&] { return host.DescribeLatency(&word); }},
    };
    const struct
    {
        const char* name;
        std::function<void()> thrower;
    } throws[] = {
        {"a code of the library's", [] { throw CDAEError(-7126); }},
        {"no memory", [] { throw std::bad_alloc(); }},
        {"an exception of any other kind", [] { throw 5; }},
    };
    // DescribeSpec asks the group about the type first; the others reach the instance's counts and latency.
    ThrowingProcess::sThrow = nullptr;
    // A baseline with no thrower: every entry answers 0. Any later -7401 therefore comes from the
    // exception that was thrown.
    for (const auto& e : entries)
        EXPECT_EQ(e.entry(), 0) << e.name;
    for (const auto& t : throws) {
        ThrowingProcess::sThrow = t.thrower;
        for (const auto& e : entries) {
            // DescribeSpec does not reach the overridden counts or latency, so the thrower would
            // never run for it.
            if (std::string(e.name) == "DescribeSpec")
                continue;
            EXPECT_EQ(e.entry(), -7401) << e.name << ", " << t.name;
        }
    }
    // Cleared before the null and bad-type cases, so their -7401 comes only from those failures.
    ThrowingProcess::sThrow = nullptr;

    // Failures that the instance's own look-ups throw: no answer record, a type number that names no type.
    EXPECT_EQ(host.DescribeSpec(nullptr), -7401);
    EXPECT_EQ(host.DescribeInputs(nullptr), -7401);
    EXPECT_EQ(host.DescribeOutputs(nullptr), -7401);
    EXPECT_EQ(host.DescribeLatency(nullptr), -7401);
    // 42 names no type, so DescribeSpec's look-up fails. Setting the identifier back to kKvss
    // restores the 0 answer.
    process.SetFirstIdentifier(42);
    EXPECT_EQ(host.DescribeSpec(&spec), -7401);
    process.SetFirstIdentifier(int16_t(kKvss));
    EXPECT_EQ(host.DescribeSpec(&spec), 0);

    // Routine 20 tears the instance down before the fixture ends.
    EXPECT_EQ(Routine<20>()(kKvss, index), 0);
}

TEST_F(ProcessInterface, ConnectionRoutinesGoToTheDspObjectTheInstanceRunsOn)
{
    int32_t index = 0;
    CEffectProcess& process = Make(kKvss, &index);
    int record = 0;
    // Calls routines 30 to 33 with connections 1 to 4, passing &record to the two setters only,
    // and collects their four answers in order.
    auto route = [&] {
        return std::vector<int32_t>{Routine<30>()(kKvss, index, 1, &record), Routine<31>()(kKvss, index, 2),
                                    Routine<32>()(kKvss, index, 3, &record), Routine<33>()(kKvss, index, 4)};
    };
    // Without a DSP object the instance answers them itself.
    EXPECT_EQ(route(), (std::vector<int32_t>{0, 0, 0, 0}));

    {
        // The object lives only inside this block, so it is gone before the route call that
        // follows the block.
        ConnectionRecordingDSP object;
        ASSERT_EQ(process.SetDSPObject(&object, 0), 0);
        EXPECT_EQ(route(), (std::vector<int32_t>{-30, -31, -32, -33}));
        using Call = ConnectionRecordingDSP::Call;
        EXPECT_EQ(object.calls, (std::vector<Call>{{30, 1, &record}, {31, 2, nullptr}, {32, 3, &record},
                                                   {33, 4, nullptr}}));
    }
    // An object that has gone is never called through.
    EXPECT_EQ(route(), (std::vector<int32_t>{0, 0, 0, 0}));
    // Clears the instance's DSP object with a null pointer and index -1 before teardown.
    ASSERT_EQ(process.SetDSPObject(nullptr, -1), 0);
}

}  // namespace
