/*
 * Drives an effect's parameter, chunk, packet and notification operations end to end through one
 * small instance. SmallEffect builds its parameter table in SetUp. Instance wires the effect to an
 * aaxkit::InstanceContext whose automation posts are fed back into ApplyHostParameterValue, so a
 * value set through the effect comes back the way a host would apply it. Instance queries,
 * initialises and finally shuts down and releases the effect, in that order. Chunk tests build
 * their expected bytes with entry(), and the last test reaches the same operations through raw
 * interface slots.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <algorithm>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "aax/library/AAX_CBinary2TaperDelegate.h"
#include "aax/library/AAX_CBinaryDisplayDelegate.h"
#include "aax/library/AAX_CBinaryTaperDelegate.h"
#include "aax/library/AAX_CEffectParameters.h"
#include "aax/library/AAX_CLinearTaperNoRounding.h"
#include "aax/library/AAX_CPacketHandler.h"
#include "aax/library/AAX_CParameter.h"
#include "aax/library/AAX_CVSTDisplayDelegate.h"
#include "aax/library/tests/ChunkBuffer.h"
#include "hosts/aax/InstanceContext.h"

namespace {

// Row of display texts for the gain parameters: cell d holds d followed by a percent sign, so a
// value such as 0.3 shows as "30%".
struct TextRow
{
    VSTTextCell cells[kVSTTextCells];
    TextRow()
    {
        for (int d = 0; d < kVSTTextCells; ++d)
            std::snprintf(cells[d], kVSTTextCellBytes, "%d%%", d);
    }
};

// An instance of a small product: the master bypass with its packet, two float parameters and a two-state one;
// optionally the preview parameter.
class SmallEffect final : public AAX_CEffectParameters
{
public:
    // preview adds the preview parameter at the end of the table; without it the table holds four
    // parameters.
    explicit SmallEffect(bool preview = false) : preview_(preview) {}

    // Parameters are added in table order, and that order fixes their indices: bypass 0, "0" 1,
    // "1" 2, "2" 3, and preview 4 when asked for. Later tests rely on these, for example
    // GetParameterIDAt(2) giving "1" and GetParameterIndex("2") giving 3.
    AAX_Result SetUp() override
    {
        auto* bypass = new AAX_CParameter<bool>(kAAXMasterBypassID, AAX_CString("Master Bypass"), false,
                                                AAX_CBinaryTaperDelegate<bool>(),
                                                AAX_CBinaryDisplayDelegate<bool>("bypass", "on"), true);
        // These two settings are what GetParameterStepCount and GetParameterKind later report for
        // the bypass: 2 steps and discrete.
        bypass->SetNumberOfSteps(2);
        bypass->SetType(AAX_eParameterType_Discrete);
        Parameters().AddParameter(bypass);
        // The bypass is the only parameter with a registered packet, so SendDirtyPackets posts
        // packets for it alone; a change to a gain queues nothing to send.
        PacketDispatcher().RegisterBypassPacket(AAX_CPacketHandler<AAX_CPacketDispatcher>(
            &PacketDispatcher(), &AAX_CPacketDispatcher::WriteParameterPacket));
        // Both gains share one row of texts and a 0..1 linear taper without rounding, and both are
        // automatable; each title is its identifier followed by ": Gain".
        for (const char* id : {"0", "1"})
            Parameters().AddParameter(new AAX_CParameter<float>(
                id, AAX_CString(std::string(id) + ": Gain"), 0.0f, AAX_CLinearTaperNoRounding<float, -1>(0.0f, 1.0f),
                AAX_CVSTDisplayDelegate<float>(row_.cells), true));
        // The link uses the taper that splits the normalised range at the middle. It is created
        // not automatable, which IsParameterAutomatable reports as 0.
        Parameters().AddParameter(new AAX_CParameter<bool>("2", AAX_CString("2: Link"), false,
                                                           AAX_CBinary2TaperDelegate<bool>(),
                                                           AAX_CBinaryDisplayDelegate<bool>("off", "on"), false));
        if (preview_)
            Parameters().AddParameter(new AAX_CParameter<bool>(kAAXPreviewID, AAX_CString("Preview"), false,
                                                               AAX_CBinaryTaperDelegate<bool>(),
                                                               AAX_CBinaryDisplayDelegate<bool>("off", "on"), false));
        return AAX_SUCCESS;
    }

    using AAX_CEffectParameters::Parameters;
    using AAX_CEffectParameters::PacketDispatcher;

private:
    // Display texts for both gains; as a member it lives exactly as long as the effect object.
    TextRow row_;
    // Read only by SetUp and fixed at construction.
    bool preview_;
};

// One instance on the stand-in host's context; the host applies every posted value as a host does.
struct Instance
{
    // Host context handed to Initialise. Its automation records registrations and its controller
    // records posted packets, and the tests inspect both.
    aaxkit::InstanceContext host;
    // Raw pointer: the effect's lifetime follows its reference count, which the destructor ends
    // with Release.
    SmallEffect* effect;

    explicit Instance(bool preview = false) : effect(new SmallEffect(preview))
    {
        void* iface = nullptr;
        // Takes the reference that the destructor's Release drops; the interface pointer itself
        // goes unused. The shutdown test expects no live object left after that single Release.
        effect->GetPrivateUnknown()->QueryInterface(acf::kIidEffectParametersV2, &iface);
        // Every value the effect posts to the host is applied straight back, so
        // SetParameterNormalised takes effect only through this round trip. The lambda holds this,
        // so an Instance must stay where it was built.
        host.automation().onPost = [this](const std::string& id, AAX_CParamValue value) {
            effect->ApplyHostParameterValue(id.c_str(), value);
        };
        // EXPECT rather than ASSERT, because a fatal gtest assertion cannot be used in a
        // constructor.
        EXPECT_EQ(effect->Initialise(static_cast<IACFUnknown*>(host.context())), AAX_SUCCESS);
    }
    ~Instance()
    {
        // Shutdown must come before Release. The shutdown test shows it unregisters the parameters
        // and returns every host reference, and that has to happen while the effect still exists.
        effect->Shutdown();
        effect->Release();
    }

    // Returns a float parameter's real value, or -1 if the typed read is refused, as it is for any
    // non-float parameter. Only known identifiers are passed, because p stays null otherwise.
    float floatValue(const char* id)
    {
        float v = -1.0f;
        AAX_IParameter* p = nullptr;
        effect->GetParameterObject(id, &p);
        p->GetValueAsFloat(&v);
        return v;
    }
    // Serialises the controls chunk the way a host does. The size query comes first because
    // WriteChunk refuses a fetch that no ChunkByteCount preceded. Only the chunk's data bytes are
    // returned, without its header.
    std::vector<uint8_t> saved()
    {
        int32_t size = 0;
        EXPECT_EQ(effect->ChunkByteCount(kAAXControlsChunkID, &size), AAX_SUCCESS);
        ChunkBuffer chunk(size_t(size), kAAXControlsChunkID);
        EXPECT_EQ(effect->WriteChunk(kAAXControlsChunkID, chunk.chunk()), AAX_SUCCESS);
        return chunk.data();
    }
};

// Builds one expected chunk entry: the prefixed name with its NUL, zero-padded to a multiple of
// four bytes, then the value bytes. For "d_0" the name and NUL take 4 bytes, (4 + 3) & ~3 stays 4
// so nothing is padded, and an 8-byte value makes a 12-byte entry.
std::vector<uint8_t> entry(const char* prefixedName, std::vector<uint8_t> value)
{
    std::vector<uint8_t> bytes(prefixedName, prefixedName + std::strlen(prefixedName) + 1);
    bytes.resize((bytes.size() + 3) & ~size_t(3), 0);
    bytes.insert(bytes.end(), value.begin(), value.end());
    return bytes;
}

}  // namespace

TEST(EffectParameters, ChunkCarriesEveryParameterButTheBypassAsTheHostSeesIt)
{
    Instance instance;
    // The bypass is switched on to show it stays out of the chunk, and "2" is set so its entry
    // carries a non-default state.
    instance.effect->SetParameterNormalised(kAAXMasterBypassID, 1.0);
    instance.effect->SetParameterNormalised("0", 0.5);
    instance.effect->SetParameterNormalised("2", 1.0);

    int32_t size = 0;
    ASSERT_EQ(instance.effect->ChunkByteCount(kAAXControlsChunkID, &size), AAX_SUCCESS);
    // Starts with a header the writer must fill: a foreign identifier, a name of 'x' with no
    // terminator, and a stale version. The checks below can then tell which fields WriteChunk
    // overwrites.
    ChunkBuffer chunk(size_t(size), 0x12345678);
    std::memset(chunk.chunk()->name, 'x', sizeof chunk.chunk()->name);
    chunk.chunk()->version = 5;
    ASSERT_EQ(instance.effect->WriteChunk(kAAXControlsChunkID, chunk.chunk()), AAX_SUCCESS);

    // The four-byte magic leads, then one entry per parameter in table order. d_0 holds the 0.5
    // set above as a big-endian double; d_1 is all zeros because "1" never left 0; l_2 carries the
    // set state in four bytes.
    std::vector<uint8_t> expected = {1, 1, 1, 1};
    for (const auto& e : {entry("d_0", {0x3F, 0xE0, 0, 0, 0, 0, 0, 0}), entry("d_1", {0, 0, 0, 0, 0, 0, 0, 0}),
                          entry("l_2", {0, 0, 0, 1})})
        expected.insert(expected.end(), e.begin(), e.end());
    EXPECT_EQ(chunk.data(), expected) << "three entries, no bypass";
    // 4 magic bytes, plus 12 for each double entry, plus 8 for l_2: 4 + 12 + 12 + 8 = 36.
    EXPECT_EQ(chunk.chunk()->size, 36);
    EXPECT_EQ(chunk.chunk()->version, -1);
    EXPECT_STREQ(chunk.chunk()->name, "Complete Controls State");
    EXPECT_EQ(chunk.chunk()->name[31], 0) << "the rest of the name field is zeroed";
    EXPECT_EQ(chunk.chunk()->identifier, 0x12345678u) << "the host's identifier is left alone";
}

TEST(EffectParameters, ChunkRestoresIntoAnotherInstanceAndComparesByValue)
{
    // Every saved parameter is moved from its default so a restore is visible. The bypass is set
    // too, to show it is not carried.
    Instance first;
    first.effect->SetParameterNormalised("0", 0.25);
    first.effect->SetParameterNormalised("1", 0.75);
    first.effect->SetParameterNormalised("2", 1.0);
    first.effect->SetParameterNormalised(kAAXMasterBypassID, 1.0);
    const std::vector<uint8_t> data = first.saved();

    Instance second;
    ChunkBuffer chunk(data, kAAXControlsChunkID);
    AAX_CBoolean equal = 1;
    // Before the restore the second instance still holds defaults, so the chunk compares unequal.
    // equal starts at 1 to catch a call that writes nothing.
    EXPECT_EQ(second.effect->CompareChunk(chunk.chunk(), &equal), AAX_SUCCESS);
    EXPECT_EQ(equal, 0);
    EXPECT_EQ(second.effect->ReadChunk(kAAXControlsChunkID, chunk.chunk()), AAX_SUCCESS);
    EXPECT_EQ(second.floatValue("0"), 0.25f);
    EXPECT_EQ(second.floatValue("1"), 0.75f);
    AAX_CParamValue n = -1;
    second.effect->GetParameterNormalised("2", &n);
    EXPECT_EQ(n, 1.0);
    second.effect->GetParameterNormalised(kAAXMasterBypassID, &n);
    EXPECT_EQ(n, 0.0) << "the bypass is not restored";
    // After the restore the values match even though the bypasses differ, since only what the
    // chunk carries is compared.
    EXPECT_EQ(second.effect->CompareChunk(chunk.chunk(), &equal), AAX_SUCCESS);
    EXPECT_EQ(equal, 1);

    // Entries the chunk lacks leave their parameters alone; other chunks compare equal.
    ChunkBuffer partial(std::vector<uint8_t>{1, 1, 1, 1, 'd', '_', '1', 0, 0x3F, 0xF0, 0, 0, 0, 0, 0, 0},
                        kAAXControlsChunkID);
    // The partial chunk holds only d_1 at 1.0, so "1" moves and "0" keeps 0.25.
    EXPECT_EQ(second.effect->ReadChunk(kAAXControlsChunkID, partial.chunk()), AAX_SUCCESS);
    EXPECT_EQ(second.floatValue("0"), 0.25f);
    EXPECT_EQ(second.floatValue("1"), 1.0f);
    EXPECT_EQ(second.effect->CompareChunk(partial.chunk(), &equal), AAX_SUCCESS);
    EXPECT_EQ(equal, 0) << "a missing entry differs";
    // The same bytes under another chunk identifier are not compared as controls and report equal.
    ChunkBuffer foreign(data, AAX_FourCC('A', 'l', 'l', ' '));
    EXPECT_EQ(second.effect->CompareChunk(foreign.chunk(), &equal), AAX_SUCCESS);
    EXPECT_EQ(equal, 1);
}

// Data that is not a controls state restores nothing and is refused as a state of the wrong form, so the host can
// tell the user; the bare magic (an instance whose only parameter is the bypass saves just that) still loads.
TEST(EffectParameters, ChunkWithoutTheMagicIsRefusedAndChangesNothing)
{
    // Plain text longer than four bytes that does not start with the magic.
    const std::string text = "threshold = 0.3\nmakeup = 0.6\n";
    const struct
    {
        const char* name;
        std::vector<uint8_t> data;
        AAX_Result expected;
    } cases[] = {
        {"entries without the magic", {'d', '_', '1', 0, 0x3F, 0xF0, 0, 0, 0, 0, 0, 0}, AAX_ERROR_INCORRECT_CHUNK_SIZE},
        {"empty", {}, AAX_ERROR_INCORRECT_CHUNK_SIZE},
        {"three bytes of the magic", {1, 1, 1}, AAX_ERROR_INCORRECT_CHUNK_SIZE},
        {"four other bytes", {1, 1, 1, 2}, AAX_ERROR_INCORRECT_CHUNK_SIZE},
        {"text", std::vector<uint8_t>(text.begin(), text.end()), AAX_ERROR_INCORRECT_CHUNK_SIZE},
        {"the bare magic", {1, 1, 1, 1}, AAX_SUCCESS},
    };
    // Each case gets a fresh instance with two parameters moved, so a read that applied anything
    // shows up as a difference in the saved bytes.
    for (const auto& c : cases)
    {
        Instance instance;
        instance.effect->SetParameterNormalised("1", 0.5);
        instance.effect->SetParameterNormalised("2", 1.0);
        const std::vector<uint8_t> before = instance.saved();
        ChunkBuffer chunk(c.data, kAAXControlsChunkID);
        EXPECT_EQ(instance.effect->ReadChunk(kAAXControlsChunkID, chunk.chunk()), c.expected) << c.name;
        EXPECT_EQ(instance.saved(), before) << c.name << ": no parameter changed";
    }
    // A size field below zero is no state either.
    Instance instance;
    // The magic is valid, but the header's size field is set below zero after the buffer is built.
    ChunkBuffer negative(std::vector<uint8_t>{1, 1, 1, 1}, kAAXControlsChunkID);
    negative.chunk()->size = -4;
    EXPECT_EQ(instance.effect->ReadChunk(kAAXControlsChunkID, negative.chunk()), AAX_ERROR_INCORRECT_CHUNK_SIZE);
}

// A NaN never becomes a parameter's value, on either road it can come by: the host applying a value, or a double
// in a restored chunk. The parameter keeps what it had, shows its text, and the next chunk holds no NaN.
TEST(EffectParameters, NaNFromTheHostOrAChunkLeavesTheValueAsItWas)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    Instance instance;
    instance.effect->SetParameterNormalised("0", 0.25);
    instance.effect->SetParameterNormalised("2", 1.0);

    // The NaN comes by three roads: the host's apply for a float, the effect's own set, and the
    // host's apply for the two-state parameter. Each still answers success.
    EXPECT_EQ(instance.effect->ApplyHostParameterValue("0", nan), AAX_SUCCESS);
    EXPECT_EQ(instance.effect->SetParameterNormalised("0", nan), AAX_SUCCESS);
    EXPECT_EQ(instance.effect->ApplyHostParameterValue("2", nan), AAX_SUCCESS);
    EXPECT_EQ(instance.floatValue("0"), 0.25f);
    AAX_CParamValue n = -1;
    instance.effect->GetParameterNormalised("2", &n);
    EXPECT_EQ(n, 1.0) << "a two-state parameter keeps its state too";

    // d_0 = NaN (its bits, big-endian), d_1 = 1.0.
    ChunkBuffer chunk(std::vector<uint8_t>{1, 1, 1, 1, 'd', '_', '0', 0, 0x7F, 0xF8, 0, 0, 0, 0, 0, 0,
                                           'd', '_', '1', 0, 0x3F, 0xF0, 0, 0, 0, 0, 0, 0},
                      kAAXControlsChunkID);
    // The NaN entry is skipped while d_1 in the same chunk is applied, and the read as a whole
    // succeeds.
    EXPECT_EQ(instance.effect->ReadChunk(kAAXControlsChunkID, chunk.chunk()), AAX_SUCCESS);
    EXPECT_EQ(instance.floatValue("0"), 0.25f);
    EXPECT_EQ(instance.floatValue("1"), 1.0f) << "the rest of the chunk is restored";

    AAX_CString shown;
    // The kept 0.25 shows through cell 25.
    EXPECT_EQ(instance.effect->GetParameterValueText("0", &shown, 16), AAX_SUCCESS);
    EXPECT_EQ(shown.StdString(), "25%");
    const std::vector<uint8_t> saved = instance.saved();
    // The first entry expected after the four magic bytes: d_0 holding the kept 0.25.
    const std::vector<uint8_t> quarter = {'d', '_', '0', 0, 0x3F, 0xD0, 0, 0, 0, 0, 0, 0};
    ASSERT_GE(saved.size(), 4 + quarter.size());
    EXPECT_TRUE(std::equal(quarter.begin(), quarter.end(), saved.begin() + 4)) << "0.25 saved, not a NaN";
}

TEST(EffectParameters, ChunkCallsRefuseUnknownChunksAndUnqueriedSizes)
{
    Instance instance;
    const AAX_CTypeID all = AAX_FourCC('A', 'l', 'l', ' ');
    // Outputs start with values the calls must overwrite; the failing calls below reset them to 0.
    int32_t count = 0, size = 7;
    AAX_CTypeID id = 99;
    EXPECT_EQ(instance.effect->GetChunkCount(&count), AAX_SUCCESS);
    // There is one chunk only: the controls chunk, at index 0.
    EXPECT_EQ(count, 1);
    EXPECT_EQ(instance.effect->GetChunkID(0, &id), AAX_SUCCESS);
    EXPECT_EQ(id, kAAXControlsChunkID);
    EXPECT_EQ(instance.effect->GetChunkID(1, &id), AAX_ERROR_INVALID_CHUNK_INDEX);
    EXPECT_EQ(id, 0u);
    EXPECT_EQ(instance.effect->ChunkByteCount(all, &size), AAX_ERROR_INVALID_CHUNK_ID);
    EXPECT_EQ(size, 0);

    // 64 bytes is more than the 36 a default state takes, so size is not the problem. The fetch is
    // refused because this instance has had no ChunkByteCount for the controls chunk.
    ChunkBuffer chunk(64, kAAXControlsChunkID);
    EXPECT_EQ(instance.effect->WriteChunk(kAAXControlsChunkID, chunk.chunk()), AAX_ERROR_INCORRECT_CHUNK_SIZE)
        << "no size query before the fetch";
    EXPECT_EQ(instance.effect->WriteChunk(all, chunk.chunk()), AAX_ERROR_INVALID_CHUNK_ID);
    EXPECT_EQ(instance.effect->ReadChunk(all, chunk.chunk()), AAX_ERROR_INVALID_CHUNK_ID);
    // A null chunk is refused in both directions with a null-object error, not an identifier
    // error.
    EXPECT_EQ(instance.effect->WriteChunk(kAAXControlsChunkID, nullptr), AAX_ERROR_NULL_OBJECT);
    EXPECT_EQ(instance.effect->ReadChunk(kAAXControlsChunkID, nullptr), AAX_ERROR_NULL_OBJECT);
}

TEST(EffectParameters, UnknownIdentifiersAnswerInvalidParameter)
{
    Instance instance;
    AAX_CEffectParameters& e = *instance.effect;
    // Outputs start at values a failing call must reset; b must end at 0 and p at null.
    AAX_CBoolean b = 1;
    int32_t i = 0;
    AAX_CParamValue v = 0;
    AAX_EParameterType kind;
    AAX_IParameter* p = nullptr;
    AAX_CString text("old");
    // Every identifier-taking operation, each bound to its own output. The loop below runs all of
    // them against each bad identifier.
    const std::vector<std::function<AAX_Result(AAX_CParamID)>> calls = {
        [&](AAX_CParamID id) { return e.IsParameterAutomatable(id, &b); },
        [&](AAX_CParamID id) { return e.GetParameterStepCount(id, &i); },
        [&](AAX_CParamID id) { return e.GetParameterDefault(id, &v); },
        [&](AAX_CParamID id) { return e.SetParameterDefault(id, 0.5); },
        [&](AAX_CParamID id) { return e.GetParameterKind(id, &kind); },
        [&](AAX_CParamID id) { return e.GetParameterOrientation(id, &i); },
        [&](AAX_CParamID id) { return e.GetParameterObject(id, &p); },
        [&](AAX_CParamID id) { return e.GetParameterIndex(id, &i); },
        [&](AAX_CParamID id) { return e.ParameterTextToValue(id, &v, AAX_CString("1%")); },
        [&](AAX_CParamID id) { return e.ParameterValueToText(id, 0.5, &text, 8); },
        [&](AAX_CParamID id) { return e.GetParameterValueText(id, &text, 8); },
        [&](AAX_CParamID id) { return e.GetParameterNormalised(id, &v); },
        [&](AAX_CParamID id) { return e.SetParameterNormalised(id, 0.5); },
        [&](AAX_CParamID id) { return e.NudgeParameter(id, 0.1); },
        [&](AAX_CParamID id) { return e.BeginParameterTouch(id); },
        [&](AAX_CParamID id) { return e.EndParameterTouch(id); },
        [&](AAX_CParamID id) { return e.ApplyHostParameterValue(id, 0.5); },
        [&](AAX_CParamID id) { return e.NudgeHostParameter(id, 0.1); },
    };
    // The bad identifiers are an unused digit, empty, a known one with a trailing space, the
    // bypass identifier in other case, and null. Identifier matching is therefore exact and
    // case-sensitive.
    for (AAX_CParamID id : {"3", "", "0 ", "masterbypassid", static_cast<const char*>(nullptr)})
        for (size_t c = 0; c < calls.size(); ++c)
            EXPECT_EQ(calls[c](id), AAX_ERROR_INVALID_PARAMETER_ID) << "call " << c << " with " << (id ? id : "null");
    EXPECT_EQ(b, 0);
    EXPECT_EQ(p, nullptr);

    // Titles of unknown identifiers are empty with success; so are identifiers outside the table by index.
    EXPECT_EQ(e.GetParameterTitle("9", &text), AAX_SUCCESS);
    EXPECT_EQ(text.StdString(), "");
    text.Set("old");
    EXPECT_EQ(e.GetParameterShortTitle("9", &text, 4), AAX_SUCCESS);
    EXPECT_EQ(text.StdString(), "");
    // The table holds four parameters, so the valid indices are 0 to 3. Both 4 and -1 fail, and
    // the text stays empty.
    EXPECT_EQ(e.GetParameterIDAt(4, &text), AAX_ERROR_INVALID_PARAMETER_ID);
    EXPECT_EQ(e.GetParameterIDAt(-1, &text), AAX_ERROR_INVALID_PARAMETER_ID);
    EXPECT_EQ(text.StdString(), "");
}

TEST(EffectParameters, ParametersAnswerByIdentifierAndIndex)
{
    Instance instance;
    AAX_CEffectParameters& e = *instance.effect;
    int32_t count = 0, index = -1, steps = 0;
    AAX_CString text;
    AAX_CBoolean automatable = 0;
    AAX_EParameterType kind = AAX_eParameterType_Continuous;
    EXPECT_EQ(e.GetParameterCount(&count), AAX_SUCCESS);
    // Bypass, two gains and the link; a default Instance has no preview parameter.
    EXPECT_EQ(count, 4);
    EXPECT_EQ(e.GetMasterBypassID(&text), AAX_SUCCESS);
    // The bypass identifier spelled out, which is why "masterbypassid" failed above.
    EXPECT_EQ(text.StdString(), "MasterBypassID");
    EXPECT_EQ(e.GetParameterIDAt(2, &text), AAX_SUCCESS);
    EXPECT_EQ(text.StdString(), "1");
    EXPECT_EQ(e.GetParameterIndex("2", &index), AAX_SUCCESS);
    EXPECT_EQ(index, 3);
    EXPECT_EQ(e.GetParameterTitle("1", &text), AAX_SUCCESS);
    EXPECT_EQ(text.StdString(), "1: Gain");
    EXPECT_EQ(e.IsParameterAutomatable("2", &automatable), AAX_SUCCESS);
    EXPECT_EQ(automatable, 0);
    EXPECT_EQ(e.GetParameterStepCount(kAAXMasterBypassID, &steps), AAX_SUCCESS);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(e.GetParameterKind(kAAXMasterBypassID, &kind), AAX_SUCCESS);
    EXPECT_EQ(kind, AAX_eParameterType_Discrete);

    AAX_CParamValue n = -1;
    // "40%" maps to cell 40 and so to the float 0.4f. The normalised result is that float widened,
    // not the double 0.4.
    EXPECT_EQ(e.ParameterTextToValue("0", &n, AAX_CString("40%")), AAX_SUCCESS);
    EXPECT_DOUBLE_EQ(n, double(0.4f));
    EXPECT_EQ(e.ParameterTextToValue("0", &n, AAX_CString("loud")), AAX_ERROR_INVALID_STRING_CONVERSION);
    // 0.57 shows through the nearest cell, 57.
    EXPECT_EQ(e.ParameterValueToText("0", 0.57, &text, 8), AAX_SUCCESS);
    EXPECT_EQ(text.StdString(), "57%");
    EXPECT_EQ(e.ParameterValueToText("0", 0.5, nullptr, 8), AAX_ERROR_INVALID_STRING_CONVERSION);

    e.SetParameterNormalised("0", 0.3);
    // A maximum length of 2 is not applied; the cell text comes back whole.
    EXPECT_EQ(e.GetParameterValueText("0", &text, 2), AAX_SUCCESS);
    EXPECT_EQ(text.StdString(), "30%");
    // 0.3 - 2.0 lands below the range and clamps to 0.
    EXPECT_EQ(e.NudgeParameter("0", -2.0), AAX_SUCCESS);
    EXPECT_EQ(instance.floatValue("0"), 0.0f) << "a nudge below 0 sets 0";
    EXPECT_EQ(e.NudgeHostParameter("0", 0.75), AAX_SUCCESS);
    EXPECT_EQ(instance.floatValue("0"), 0.75f);
    EXPECT_EQ(e.NudgeHostParameter("0", 1.0), AAX_SUCCESS);
    EXPECT_EQ(instance.floatValue("0"), 1.0f);

    // The default goes through the float taper, so it reads back as 0.2f widened.
    EXPECT_EQ(e.SetParameterDefault("1", 0.2), AAX_SUCCESS);
    EXPECT_EQ(e.GetParameterDefault("1", &n), AAX_SUCCESS);
    EXPECT_DOUBLE_EQ(n, double(0.2f));
}

TEST(EffectParameters, ShortTitleIsTheLongestVariantThatFits)
{
    Instance instance;
    AAX_IParameter* p = nullptr;
    instance.effect->GetParameterObject("1", &p);
    // A name whose lines are variants, longest first. The short title is the longest variant no
    // longer than the given length.
    p->SetName(AAX_CString("Threshold\nThrs\nTh"));
    struct Case
    {
        int32_t length;
        const char* title;
    };
    // At 5 only "Thrs" (4) fits. At 1 no variant fits and the result is cut to one character. At 0
    // and below the title is empty.
    const Case cases[] = {{5, "Thrs"}, {4, "Thrs"}, {3, "Th"}, {1, "T"}, {0, ""}, {-3, ""}, {9, "Threshold"},
                          {40, "Threshold"}};
    for (const Case& c : cases) {
        AAX_CString title("old");
        EXPECT_EQ(instance.effect->GetParameterShortTitle("1", &title, c.length), AAX_SUCCESS);
        EXPECT_EQ(title.StdString(), c.title) << c.length;
    }
    // Equal lengths: the first variant.
    p->SetName(AAX_CString("abc\nxyz\nlonger"));
    AAX_CString title;
    instance.effect->GetParameterShortTitle("1", &title, 3);
    EXPECT_EQ(title.StdString(), "abc");
    p->SetName(AAX_CString(""));
    title.Set("kept");
    instance.effect->GetParameterShortTitle("1", &title, 3);
    EXPECT_EQ(title.StdString(), "kept") << "an empty name leaves the text";
    // A null output is refused with the same string-conversion error that ParameterValueToText
    // gives for null.
    EXPECT_EQ(instance.effect->GetParameterShortTitle("1", nullptr, 3), AAX_ERROR_INVALID_STRING_CONVERSION);
}

TEST(EffectParameters, HostValuesMarkPacketsCountChangesAndReachTheAudioSide)
{
    Instance instance;
    AAX_CEffectParameters& e = *instance.effect;
    int32_t changes = -1;
    // The count is read as a baseline; only its change is checked.
    e.GetChangeCount(&changes);
    const int32_t before = changes;

    // The bypass packet registered in SetUp goes out once before any value changes, carrying the
    // bypass off.
    EXPECT_EQ(e.SendDirtyPackets(), AAX_SUCCESS);
    ASSERT_EQ(instance.host.controller().packets.size(), 1u) << "the new bypass packet goes out once";
    EXPECT_EQ(instance.host.controller().packets[0].bytes, (std::vector<uint8_t>{0, 0, 0, 0}));

    // Each host apply counts one change, whether or not the parameter has a packet.
    EXPECT_EQ(e.ApplyHostParameterValue(kAAXMasterBypassID, 1.0), AAX_SUCCESS);
    EXPECT_EQ(e.ApplyHostParameterValue("0", 0.5), AAX_SUCCESS);
    e.GetChangeCount(&changes);
    EXPECT_EQ(changes, before + 2);
    // Only the bypass change produces a packet, because "0" has none. The packet goes to port 3
    // and carries the bypass now on.
    e.SendDirtyPackets();
    ASSERT_EQ(instance.host.controller().packets.size(), 2u) << "only the bypass has a packet";
    EXPECT_EQ(instance.host.controller().packets[1].port, 3);
    EXPECT_EQ(instance.host.controller().packets[1].bytes, (std::vector<uint8_t>{1, 0, 0, 0}));
}

TEST(EffectParameters, PacketWriterStoresEachTypeOfValue)
{
    Instance instance;
    // A double parameter added after setup, defaulting to 0.5, to show an 8-byte packet.
    instance.effect->Parameters().AddParameter(new AAX_CParameter<double>(
        "d", AAX_CString("double"), 0.5, AAX_CLinearTaperNoRounding<double, -1>(0.0, 1.0),
        AAX_CVSTDisplayDelegate<double>(nullptr), true));
    instance.effect->SetParameterNormalised("0", 0.5);
    const AAX_CPacketDispatcher& dispatcher = instance.effect->PacketDispatcher();
    // One packet is reused across the cases, so a failed write shows the size left by the previous
    // one.
    PortPacket packet(3);
    struct Case
    {
        const char* id;
        AAX_Result result;
        uint32_t size;
    };
    // A double takes 8 bytes, and a float or two-state value 4 each. An unknown identifier fails
    // with a null-object error and leaves the size at 4.
    const Case cases[] = {{"d", AAX_SUCCESS, 8}, {"0", AAX_SUCCESS, 4}, {"2", AAX_SUCCESS, 4},
                          {"none", AAX_ERROR_NULL_OBJECT, 4}};
    for (const Case& c : cases) {
        EXPECT_EQ(dispatcher.WriteParameterPacket(c.id, packet), c.result) << c.id;
        EXPECT_EQ(packet.size(), c.size) << c.id;
    }
    double d = 0;
    instance.effect->PacketDispatcher().WriteParameterPacket("d", packet);
    // The packet holds the double in native byte order: a plain copy reads back the default, 0.5.
    std::memcpy(&d, packet.data(), 8);
    EXPECT_EQ(d, 0.5);
}

TEST(EffectParameters, PreviewNotificationSetsOnlyAnExistingPreviewParameter)
{
    const int32_t on = 1;
    Instance without;
    // Without a preview parameter the notification is accepted and ignored.
    EXPECT_EQ(without.effect->OnNotification(kAAXNotificationPreview, &on, sizeof on), AAX_SUCCESS);
    Instance with(true);
    // Only 2 of the 4 bytes are offered, so the value is not read.
    EXPECT_EQ(with.effect->OnNotification(kAAXNotificationPreview, &on, 2), AAX_SUCCESS);
    AAX_CParamValue n = -1;
    with.effect->GetParameterNormalised(kAAXPreviewID, &n);
    EXPECT_EQ(n, 0.0) << "a word shorter than 4 bytes is not read";
    EXPECT_EQ(with.effect->OnNotification(kAAXNotificationPreview, &on, sizeof on), AAX_SUCCESS);
    with.effect->GetParameterNormalised(kAAXPreviewID, &n);
    EXPECT_EQ(n, 1.0);
    // An unrelated notification identifier also answers success.
    EXPECT_EQ(with.effect->OnNotification(AAX_FourCC('A', 'X', 'o', 'f'), &on, sizeof on), AAX_SUCCESS);
}

TEST(EffectParameters, ShutdownDetachesFromTheHostAndTheObjectGoesWithItsLastRelease)
{
    // Counts live objects before the scope, so the object made inside can be shown gone after it.
    const int32_t liveBefore = CACFUnknown::LiveObjectCount();
    {
        Instance instance;
        EXPECT_EQ(instance.host.automation().events.size(), 4u);  // one registration per parameter
        uint64_t block[2] = {~0ull, ~0ull};
        // The reset writes zeros over the size given. The block is filled with ones first, so both
        // words show the write.
        EXPECT_EQ(instance.effect->ResetPrivateData(4, block, sizeof block), AAX_SUCCESS);
        EXPECT_EQ(block[0] | block[1], 0u);

        // Shutdown is called directly here, and the Instance destructor calls it again on an
        // emptied table.
        EXPECT_EQ(instance.effect->Shutdown(), AAX_SUCCESS);
        EXPECT_EQ(instance.host.referencesHeld(), 0) << "every host interface given back";
        EXPECT_EQ(instance.host.automation().events.back().kind, "unregister");
        int32_t count = -1;
        // Shutdown empties the parameter table. SendDirtyPackets afterwards still succeeds with
        // nothing to send.
        instance.effect->GetParameterCount(&count);
        EXPECT_EQ(count, 0);
        EXPECT_EQ(instance.effect->SendDirtyPackets(), AAX_SUCCESS) << "nothing left to post, nothing touched";
    }
    // The destructor's Release freed the effect, so the count is back where it began.
    EXPECT_EQ(CACFUnknown::LiveObjectCount(), liveBefore);
}

TEST(EffectParameters, HostReachesTheOperationsByTheirSlots)
{
    Instance instance;
    void* iface = nullptr;
    // Asking for the first interface version yields the same object pointer as the second version.
    // The Release right after gives back the extra reference the query took.
    ASSERT_EQ(instance.effect->GetPrivateUnknown()->QueryInterface(acf::kIidEffectParameters, &iface), AAX_SUCCESS);
    EXPECT_EQ(iface, static_cast<AAX_IACFEffectParameters_V2*>(instance.effect));
    instance.effect->Release();

    int32_t count = 0;
    using GetCount = AAX_Result (*)(void*, int32_t*);
    // Raw table slots are called with the object pointer as the first argument; slot 6 gives the
    // parameter count, 4.
    EXPECT_EQ(acf::slot<GetCount>(iface, 6)(iface, &count), AAX_SUCCESS);
    EXPECT_EQ(count, 4);
    using ByteCount = AAX_Result (*)(void*, AAX_CTypeID, int32_t*);
    // Slot 35 is the chunk size query, and a default state takes 4 + 12 + 12 + 8 = 36 bytes.
    EXPECT_EQ(acf::slot<ByteCount>(iface, 35)(iface, kAAXControlsChunkID, &count), AAX_SUCCESS);
    EXPECT_EQ(count, 36);
    using Further3 = AAX_Result (*)(void*, int32_t*);
    count = 9;
    // Slot 42 writes 0 into its output, overwriting the 9.
    EXPECT_EQ(acf::slot<Further3>(iface, 42)(iface, &count), AAX_SUCCESS);
    EXPECT_EQ(count, 0);
    using NoArguments = AAX_Result (*)(void*);
    // Slot 41 answers unimplemented, and slot 48 succeeds.
    EXPECT_EQ(acf::slot<NoArguments>(iface, 41)(iface), AAX_ERROR_UNIMPLEMENTED);
    EXPECT_EQ(acf::slot<NoArguments>(iface, 48)(iface), AAX_SUCCESS) << "SetUp, last";
}
