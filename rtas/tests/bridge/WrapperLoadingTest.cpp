// Loading and unloading the effect: the requests in their order, the answers while the record is not yet held,
// and every way loading can fail.
#include "rtas/tests/bridge/WrapperFixture.h"

#include "interfaces/vst2/Opcodes.h"

#include <algorithm>
#include <cstring>

namespace {

using WrapperLoading = WrapperFixture;

// Loading sends effOpen and then a sample-rate request of its own, before any host call. The three
// calls below then add one request each, in call order. Opening, setting up and resuming therefore
// reach the effect as the five requests listed, and suspending sends only one.
TEST_F(WrapperLoading, OpensTheEffectThenSetsItUpInTheInstancesOrder)
{
    // keepLog keeps the requests made during loading in the log, so the expected sequence can
    // start with effOpen rather than with the first host call.
    CPluginWrapper& w = load(RecordingEffectConfig{}, /*keepLog=*/true);
    ASSERT_TRUE(w.isLoaded());
    // Once adopted, the record's resvd1 field holds the address of the wrapper that adopted it.
    EXPECT_EQ(reinterpret_cast<CPluginWrapper*>(w.record()->resvd1), &w);

    // The rate and block size are set before Resume, so the effMainsChanged request comes last in
    // the sequence checked below.
    w.SetSampleRate(48000.0f);
    w.SetBlockSize(32);
    w.Resume();
    const std::vector<int32_t> expected = {effOpen, effSetSampleRate, effSetSampleRate, effSetBlockSize,
                                           effMainsChanged};
    EXPECT_EQ(opcodes(), expected);
    const RecordedCall* calls = log().calls;
    // The load's own sample-rate request carries 44100 in the float option. The host's 48000 only
    // arrives with the second request.
    EXPECT_EQ(calls[1].option, 44100.0f);
    EXPECT_EQ(calls[2].option, 48000.0f);
    // The block size goes out twice in the same request, as the index and as the value, so an
    // effect reading either field sees 32.
    EXPECT_EQ(calls[3].index, 32);
    EXPECT_EQ(calls[3].value, 32);
    // Resume is effMainsChanged with 1 in both index and value. Suspend, below, is the same
    // request carrying 0.
    EXPECT_EQ(calls[4].index, 1);
    EXPECT_EQ(calls[4].value, 1);

    // Zeroing callCount empties the log, so opcodes() shows only what Suspend sends.
    log().callCount = 0;
    w.Suspend();
    ASSERT_EQ(opcodes(), std::vector<int32_t>{effMainsChanged});
    EXPECT_EQ(log().calls[0].index, 0);
}

// The effect asks the host questions from inside its own construction, before the wrapper holds
// its record. The answers it receives are stored in constructionAnswers in the order it asked.
TEST_F(WrapperLoading, AnswersTheEffectWhileItIsStillBeingConstructed)
{
    load();
    // Version, display refresh (nothing to refresh yet), and the defaults of a host without a wrapper.
    EXPECT_EQ(effect()->constructionAnswers[0], 2);
    EXPECT_EQ(effect()->constructionAnswers[1], 0);
    EXPECT_EQ(effect()->constructionAnswers[2], 44100);
    EXPECT_EQ(effect()->constructionAnswers[3], 1024);
    // Answering these questions raises no notice on the host callback.
    EXPECT_TRUE(callback.notices.empty());
}

// The reported channel count is the largest of the input count, the output count and 2. For
// example, 1 in and 1 out gives 2, 1 in and 6 out gives 6, and 4 in and 2 out gives 4.
TEST_F(WrapperLoading, ChannelCountIsTheLargestOfInputsOutputsAndTwo)
{
    struct Case
    {
        int32_t inputs, outputs, channels;
    };
    // Each case loads a fresh effect with its own input and output counts, then reads the channel
    // count back from the wrapper.
    for (const Case c : {Case{1, 1, 2}, Case{2, 2, 2}, Case{1, 6, 6}, Case{4, 2, 4}}) {
        RecordingEffectConfig config;
        config.numInputs = c.inputs;
        config.numOutputs = c.outputs;
        int channels = 0;
        load(config).GetNumChannels(&channels);
        EXPECT_EQ(channels, c.channels) << c.inputs << " in, " << c.outputs << " out";
    }
}

// Five ways loading can fail. After each one the wrapper must not count as loaded, and every host
// call must answer with the fixed values of a wrapper that holds no effect.
TEST_F(WrapperLoading, FailuresLeaveAnInstanceThatAnswersAsWithoutAnEffect)
{
    struct Case
    {
        const char* what;
        const char* file;
        RecordingEffectConfig config;
        // Whether the failure shows the "core lib failed to load" message. Only the failures that
        // never produce a record do.
        bool message;
        // What isReady() answers afterwards. It is true only where a record was returned but then
        // rejected.
        bool ready;
    };
    RecordingEffectConfig noRecord, nullDispatcher, badMagic;
    noRecord.returnNoRecord = true;
    nullDispatcher.nullDispatcher = true;
    badMagic.badMagic = true;
    const Case cases[] = {
        {"missing library", "No Such Effect.dll", {}, true, false},
        {"library without an entry point", "DSPManager.dll", {}, true, false},
        {"entry returns nothing", kRecordingEffectFile, noRecord, true, false},
        {"record without a dispatcher", kRecordingEffectFile, nullDispatcher, false, true},
        {"record with a bad magic", kRecordingEffectFile, badMagic, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        messages().clear();
        configure(c.config);
        log().callCount = 0;
        // The number of live effect instances is taken before the case, so the count after the
        // wrapper is gone shows whether a close request was sent.
        const int32_t instancesBefore = log().liveInstances;
        {
        // The wrapper lives in an inner scope, so its destructor has run before the instance count
        // is checked below.
        CPluginWrapper w(&owner);
        w.LoadEffectLibrary(c.file);
        EXPECT_FALSE(w.isLoaded());
        EXPECT_EQ(w.isReady(), c.ready);
        EXPECT_EQ(messages(), c.message ? std::vector<std::string>{"Plug-in core lib failed to load."}
                                        : std::vector<std::string>{});
        EXPECT_TRUE(opcodes().empty()) << "nothing is sent to a record that was not adopted";

        // The buffer starts out holding "untouched", so any write to it by GetParamName would show
        // in the check that follows.
        char text[36] = "untouched";
        int size = 0, width = -1, height = -1;
        EXPECT_EQ(w.GetNumParams(), 0);
        EXPECT_EQ(w.GetParameter(0), 0.0f);
        w.GetParamName(0, text);
        EXPECT_STREQ(text, "untouched");
        EXPECT_FALSE(w.CanBeAutomated(0));
        EXPECT_EQ(w.GetLatency(), 0);
        w.GetStateSize(&size);
        // Without an effect the state size is still 8 bytes, not 0.
        EXPECT_EQ(size, 8);
        // The 8-byte state is saved as it was announced, so a host can save a session holding the instance.
        uint8_t state[64];
        std::memset(state, 0xAB, sizeof state);
        EXPECT_EQ(w.SaveEffectState(state, sizeof state), 8u);
        EXPECT_EQ(std::count(state, state + 8, 0), 8);
        EXPECT_EQ(state[8], 0xAB);
        EXPECT_EQ(w.SaveEffectState(state, 7), 0u) << "a buffer too small for it gets nothing";
        w.GetEditorSize(&width, &height);
        EXPECT_EQ(width, 0);
        EXPECT_EQ(height, 0);
        // Four input rows and two output rows, with both outputs pointing at one zeroed buffer.
        // Without an effect out[3] stays 0 instead of picking up the input's 4.
        float in[4] = {1, 2, 3, 4}, out[4] = {};
        float* inputs[4] = {in, in, in, in};
        float* outputs[2] = {out, out};
        w.ProcessEffectBlock(inputs, outputs, 4, nullptr);
        EXPECT_EQ(out[3], 0.0f);
        }
        // A record that was not adopted is never sent the close request: it stays the effect's to free.
        EXPECT_EQ(log().liveInstances, instancesBefore + (c.ready ? 1 : 0));
    }
}

// UnloadEffectLibrary closes an open editor before it closes the effect. After that the wrapper is
// neither loaded nor showing an editor, and it answers 0 parameters.
TEST_F(WrapperLoading, UnloadClosesTheEditorThenTheEffect)
{
    CPluginWrapper& w = load();
    // OpenEditorWindow needs a real parent window. It is destroyed only at the end, after the
    // wrapper has already closed its editor inside it.
    void* parent = platform::createTestParentWindow(800, 600);
    w.OpenEditorWindow(parent);
    log().callCount = 0;
    // Counted before the unload, so the drop of exactly one shows that the effect's record was
    // closed once.
    const int32_t instancesBefore = log().liveInstances;
    w.UnloadEffectLibrary();
    EXPECT_EQ(opcodes(), (std::vector<int32_t>{effEditClose, effClose}));
    EXPECT_FALSE(w.isLoaded());
    EXPECT_FALSE(w.isEditorOpen());
    EXPECT_EQ(log().liveInstances, instancesBefore - 1);
    EXPECT_EQ(w.GetNumParams(), 0);
    platform::destroyWindow(parent);
}

// Loading over a loaded effect first closes the old effect, then opens the new one and sends it
// the sample rate. One instance is freed and one made, so the live count does not change.
TEST_F(WrapperLoading, LoadingAgainUnloadsTheFirstEffect)
{
    CPluginWrapper& w = load();
    const int32_t instances = log().liveInstances;
    w.LoadEffectLibrary(kRecordingEffectFile);
    EXPECT_EQ(log().liveInstances, instances);
    // The log shows only the second load's requests: effClose for the first effect comes before
    // effOpen for the second.
    EXPECT_EQ(opcodes(), (std::vector<int32_t>{effClose, effOpen, effSetSampleRate}));
}

}  // namespace
