/*
 * Adapts the JUCE processor that wraps the hosted effect to the AAX effect-parameters interface.
 * The constructor builds the processor and registers this object as its play head and listener.
 * SetUp then reads the host's rate and stems, prepares the processor, and creates the master
 * bypass plus one host parameter per effect parameter, named by its decimal index. Host parameter
 * calls map an identifier back to an effect index through EffectIndexOf and forward to the
 * processor, while listener callbacks carry the effect's own changes and gestures back to the
 * host. The full state travels as its own chunk beside the controls chunk: it is sized in
 * ChunkByteCount and written from the same cached snapshot in WriteChunk. Render fits the host's
 * channel rows to the layout the processor was prepared for.
 */
#include "aax/bridge/JuceAAX_Processor.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "aax/bridge/JuceGuiSupport.h"
#include "aax/bridge/StemFormats.h"
#include "aax/library/AAX_CBinary2TaperDelegate.h"
#include "aax/library/AAX_CBinaryDisplayDelegate.h"
#include "aax/library/AAX_CBinaryTaperDelegate.h"
#include "aax/library/AAX_CLinearTaperNoRounding.h"
#include "aax/library/AAX_CPacketHandler.h"
#include "aax/library/AAX_CParameter.h"
#include "aax/library/AAX_CString.h"
#include "aax/library/AAX_CUnitDisplayDelegateDecorator.h"
#include "aax/library/AAX_CVSTDisplayDelegate.h"
#include "aax/library/AAX_VController.h"
#include "aax/library/AAX_VTransport.h"

namespace {

// Notifications: offline rendering starts and ends.
constexpr AAX_CTypeID kNotificationOfflineStart = AAX_FourCC('A', 'X', 'o', 'f');
constexpr AAX_CTypeID kNotificationOfflineEnd = AAX_FourCC('A', 'X', 'o', 'x');
// The render context's private-data field, which holds the instance's address.
constexpr AAX_CFieldIndex kPrivateDataField = 4;
constexpr int32_t kTitleLength = 31;
constexpr int32_t kShortNameLength = 4;
constexpr uint32_t kContinuousSteps = 100;
constexpr int kMaxChannels = 8;
// Host ticks per quarter note.
constexpr double kTicksPerQuarter = 960000.0;

std::string text(const juce::String& value)
{
    return value.toStdString();
}

}  // namespace

namespace AAXClasses {

void* JuceAAX_Processor::Create()
{
    return (new JuceAAX_Processor())->GetPrivateUnknown();
}

JuceAAX_Processor::JuceAAX_Processor()
{
    acquireJuceGuiSupport();
    // The wrapper type is set only around the construction, so the processor made here sees itself
    // hosted as AAX; it is reset to undefined straight after.
    juce::PluginHostType::jucePlugInClientCurrentWrapperType = juce::AudioProcessor::wrapperType_AAX;
    processor_ = std::make_unique<PellixAudioProcessor>();
    juce::PluginHostType::jucePlugInClientCurrentWrapperType = juce::AudioProcessor::wrapperType_Undefined;
    processor_->setPlayHead(this);
    processor_->addListener(this);
    // Reserved for up to kMaxChannels plus the spare row, so the assign in SyncProcessorFormat
    // stays within this capacity for layouts up to that width.
    channels_.reserve(kMaxChannels + 1);
}

JuceAAX_Processor::~JuceAAX_Processor()
{
    processor_->removeListener(this);
    // The parameters show the processor's text cache and ask its effect for texts: they go before it, also when the
    // host releases the instance without a Shutdown.
    Parameters().Clear();
    // The processor goes before the GUI support is released, the reverse of the constructor's
    // order, in which the support was acquired before the processor was created.
    processor_.reset();
    releaseJuceGuiSupport();
}

bool JuceAAX_Processor::IsBypass(AAX_CParamID identifier)
{
    return identifier != nullptr && std::strcmp(identifier, kAAXMasterBypassID) == 0;
}

bool JuceAAX_Processor::EffectIndexOf(AAX_CParamID identifier, int& index) const
{
    // Only the decimal indices the parameters were created under, without leading zeros: anything else would reach
    // the effect as parameter 0, past its last parameter, or under a name the base does not know (which refuses it
    // while the effect would take it).
    if (identifier == nullptr || identifier[0] == '\0' || std::strlen(identifier) > 4)
        return false;
    if (identifier[0] == '0' && identifier[1] != '\0')
        return false;
    // Example: "12" gives 12 when the effect has more than 12 parameters; "012" fails the
    // leading-zero test, "12a" the digit test and "12345" the length test. With at most four
    // digits, value cannot overflow.
    int value = 0;
    for (const char* c = identifier; *c != '\0'; ++c)
    {
        if (*c < '0' || *c > '9')
            return false;
        value = value * 10 + (*c - '0');
    }
    // The processor reports 0 parameters without an effect, so every index is refused then.
    if (value >= processor_->getNumParameters())
        return false;
    index = value;
    return true;
}

AAX_Result JuceAAX_Processor::OnNotification(AAX_CTypeID type, const void* data, uint32_t size)
{
    // Offline rendering only toggles the processor's non-realtime flag; the base class still
    // receives every notification.
    if (type == kNotificationOfflineStart)
        processor_->setNonRealtime(true);
    else if (type == kNotificationOfflineEnd)
        processor_->setNonRealtime(false);
    return AAX_CEffectParameters::OnNotification(type, data, size);
}

AAX_Result JuceAAX_Processor::GetParameterTitle(AAX_CParamID identifier, AAX_IString* title) const
{
    if (title == nullptr)
        return AAX_ERROR_NULL_OBJECT;
    if (IsBypass(identifier))
    {
        title->Set("Master Bypass");
        return AAX_SUCCESS;
    }
    int index = 0;
    if (!EffectIndexOf(identifier, index))
        return AAX_ERROR_INVALID_PARAMETER_ID;
    // The processor's name for the index, requested at no more than kTitleLength characters.
    title->Set(text(processor_->getParameterName(index, kTitleLength)).c_str());
    return AAX_SUCCESS;
}

AAX_Result JuceAAX_Processor::GetParameterShortTitle(AAX_CParamID identifier, AAX_IString* title,
                                                     int32_t length) const
{
    if (title == nullptr)
        return AAX_ERROR_INVALID_STRING_CONVERSION;
    if (IsBypass(identifier))
    {
        // Picks the longest form that fits. A length of 13 or more gives the full title, 8 to 12
        // the eight-character form, 6 or 7 the six-character form, and anything shorter the
        // four-character form.
        title->Set(length >= 13 ? "Master Bypass" : length >= 8 ? "Mast Byp" : length >= 6 ? "MstByp" : "MByp");
        return AAX_SUCCESS;
    }
    int index = 0;
    if (!EffectIndexOf(identifier, index))
        return AAX_ERROR_INVALID_PARAMETER_ID;
    // A negative length is clamped to 0, which gives an empty title rather than an error.
    title->Set(text(processor_->getParameterName(index).substring(0, std::max(length, 0))).c_str());
    return AAX_SUCCESS;
}

AAX_Result JuceAAX_Processor::GetParameterDefault(AAX_CParamID identifier, AAX_CParamValue* value) const
{
    if (IsBypass(identifier))
        return AAX_SUCCESS;
    int index = 0;
    if (!EffectIndexOf(identifier, index))
        return AAX_ERROR_INVALID_PARAMETER_ID;
    // The effect's own start-up value, which the parameter was made with (see CreateParameters).
    return AAX_CEffectParameters::GetParameterDefault(identifier, value);
}

AAX_Result JuceAAX_Processor::GetParameterNormalised(AAX_CParamID identifier, AAX_CParamValue* value) const
{
    if (IsBypass(identifier))
        return AAX_CEffectParameters::GetParameterNormalised(identifier, value);
    int index = 0;
    if (!EffectIndexOf(identifier, index))
        return AAX_ERROR_INVALID_PARAMETER_ID;
    if (value != nullptr)
        *value = processor_->getParameter(index);
    return AAX_SUCCESS;
}

AAX_Result JuceAAX_Processor::SetParameterNormalised(AAX_CParamID identifier, AAX_CParamValue value)
{
    if (IsBypass(identifier))
        return AAX_CEffectParameters::SetParameterNormalised(identifier, value);
    int index = 0;
    if (!EffectIndexOf(identifier, index))
        return AAX_ERROR_INVALID_PARAMETER_ID;
    // The host parameter is updated first and then the effect. A NaN still goes to the base, but
    // it never reaches the effect.
    AAX_CEffectParameters::SetParameterNormalised(identifier, value);
    if (!std::isnan(value))
        processor_->setParameter(index, static_cast<float>(value));
    return AAX_SUCCESS;
}

AAX_Result JuceAAX_Processor::NudgeParameter(AAX_CParamID identifier, AAX_CParamValue delta)
{
    if (IsBypass(identifier))
        return AAX_CEffectParameters::NudgeParameter(identifier, delta);
    int index = 0;
    if (!EffectIndexOf(identifier, index))
        return AAX_ERROR_INVALID_PARAMETER_ID;
    // The delta is added to the effect's current value, not to the host parameter's, and the
    // effect gets the sum clamped to 0..1. Example: 0.95 + 0.1 reaches the effect as 1.0.
    const double sum = static_cast<double>(processor_->getParameter(index)) + delta;
    if (std::isnan(sum))
        return AAX_SUCCESS;
    processor_->setParameter(index, static_cast<float>(std::min(1.0, std::max(0.0, sum))));
    if (AAX_IParameter* parameter = Parameters().Find(identifier))
        parameter->SetValueWithFloat(static_cast<float>(sum));
    return AAX_SUCCESS;
}

AAX_Result JuceAAX_Processor::ApplyHostParameterValue(AAX_CParamID identifier, AAX_CParamValue value)
{
    // The base applies the value to the host parameter, and its result is returned whatever
    // happens on the effect path; for the bypass and for unknown identifiers the call stops there.
    const AAX_Result result = AAX_CEffectParameters::ApplyHostParameterValue(identifier, value);
    int index = 0;
    // A NaN is no value: neither the parameter nor the effect takes it.
    if (!IsBypass(identifier) && EffectIndexOf(identifier, index) && !std::isnan(value))
        processor_->setParameter(index, static_cast<float>(value));
    return result;
}

AAX_Result JuceAAX_Processor::ResetPrivateData(AAX_CFieldIndex field, void* data, uint32_t size)
{
    // Writes this instance's address into each whole pointer-sized word of the private-data field,
    // so the render side can find the instance. Other fields and a null buffer are left alone, and
    // bytes past the last whole word keep their contents.
    if (field == kPrivateDataField && data != nullptr)
    {
        auto* words = static_cast<JuceAAX_Processor**>(data);
        for (uint32_t i = 0; i < size / sizeof(void*); ++i)
            words[i] = this;
    }
    return AAX_SUCCESS;
}

AAX_Result JuceAAX_Processor::GetChunkCount(int32_t* count) const
{
    // Two chunks: index 0 is the controls chunk the base handles, and index 1 is the effect's full
    // state, as GetChunkID maps them.
    if (count != nullptr)
        *count = 2;
    return AAX_SUCCESS;
}

AAX_Result JuceAAX_Processor::GetChunkID(int32_t index, AAX_CTypeID* identifier) const
{
    if (identifier == nullptr)
        return AAX_ERROR_NULL_OBJECT;
    switch (index)
    {
    case 0:
        *identifier = kAAXControlsChunkID;
        return AAX_SUCCESS;
    case 1:
        *identifier = kAllStateChunkID;
        return AAX_SUCCESS;
    default:
        *identifier = 0;
        return AAX_ERROR_INVALID_CHUNK_INDEX;
    }
}

AAX_Result JuceAAX_Processor::ChunkByteCount(AAX_CTypeID identifier, int32_t* size)
{
    if (identifier != kAllStateChunkID)
        return AAX_CEffectParameters::ChunkByteCount(identifier, size);
    // Each size query takes a fresh snapshot and remembers its size. WriteChunk copies that same
    // snapshot, so the bytes written match the room the host made for them.
    chunkCache_.reset();
    processor_->getStateInformation(chunkCache_);
    chunkCacheSize_ = static_cast<int32_t>(chunkCache_.getSize());
    if (size != nullptr)
        *size = chunkCacheSize_;
    return AAX_SUCCESS;
}

AAX_Result JuceAAX_Processor::WriteChunk(AAX_CTypeID identifier, AAX_HostChunk* chunk)
{
    if (identifier != kAllStateChunkID)
        return AAX_CEffectParameters::WriteChunk(identifier, chunk);
    if (chunk == nullptr)
        return AAX_ERROR_NULL_OBJECT;
    // Without a size query since the last write, the cache is empty and a new snapshot is taken
    // here. Its size must still equal the one last reported, or the write is refused.
    if (chunkCache_.getSize() == 0)
        processor_->getStateInformation(chunkCache_);
    // The host made room for the size it was told: a blob of any other length (no size query before, or a state
    // that changed since) would not fit it.
    const auto length = static_cast<int32_t>(chunkCache_.getSize());
    if (length != chunkCacheSize_ || length == 0)
    {
        chunkCache_.reset();
        return AAX_ERROR_INCORRECT_CHUNK_SIZE;
    }
    // The cache is emptied after every write or refusal, so the next write needs a new size query
    // or takes a new snapshot.
    chunk->size = length;
    std::memcpy(chunk->Data(), chunkCache_.getData(), chunkCache_.getSize());
    chunkCache_.reset();
    return AAX_SUCCESS;
}

AAX_Result JuceAAX_Processor::ReadChunk(AAX_CTypeID identifier, const AAX_HostChunk* chunk)
{
    if (identifier != kAllStateChunkID)
        return AAX_CEffectParameters::ReadChunk(identifier, chunk);
    if (chunk == nullptr)
        return AAX_ERROR_NULL_OBJECT;
    // Empty or negative sizes are refused before the processor sees them.
    if (chunk->size <= 0)
        return AAX_ERROR_INCORRECT_CHUNK_SIZE;
    processor_->setStateInformation(chunk->Data(), chunk->size);
    // The host must learn that the saved state was not restored, so it can tell the user.
    if (processor_->effectRecord() == nullptr)
        return AAX_ERROR_NULL_OBJECT;
    // lastRestoreAccepted is false when the blob was ignored or the effect refused its chunk; the
    // host then receives a chunk-size error.
    return processor_->lastRestoreAccepted() ? AAX_SUCCESS : AAX_ERROR_INCORRECT_CHUNK_SIZE;
}

AAX_Result JuceAAX_Processor::SetUp()
{
    // The previous rate stays when there is no controller or the query fails.
    float rate = 0.0f;
    if (Controller() != nullptr && Controller()->QuerySampleRate(&rate) == AAX_SUCCESS)
        sampleRate_ = rate;
    SyncProcessorFormat();

    // The texts tell the instance's state: "on" while the effect processes, "bypass" while it is bypassed.
    AAX_CParameter<bool>* bypass = new AAX_CParameter<bool>(
        kAAXMasterBypassID, AAX_CString("Master Bypass"), false, AAX_CBinaryTaperDelegate<bool>(),
        AAX_CBinaryDisplayDelegate<bool>("on", "bypass"), true);
    bypass->SetNumberOfSteps(2);
    bypass->SetType(AAX_eParameterType_Discrete);
    Parameters().AddParameter(bypass);
    // Bypass changes reach the algorithm as parameter packets through the packet dispatcher.
    PacketDispatcher().RegisterBypassPacket(AAX_CPacketHandler<AAX_CPacketDispatcher>(
        &PacketDispatcher(), &AAX_CPacketDispatcher::WriteParameterPacket));

    // Effect parameters come after the bypass, with identifiers "0" to "n-1" that EffectIndexOf
    // parses back.
    CreateParameters();
    return AAX_SUCCESS;
}

void JuceAAX_Processor::SyncProcessorFormat()
{
    uint32_t inputStem = kStemNone;
    uint32_t outputStem = kStemNone;
    if (Controller() == nullptr || Controller()->QueryInputStem(&inputStem) != AAX_SUCCESS)
        inputStem = kStemNone;
    if (Controller() == nullptr || Controller()->QueryOutputStem(&outputStem) != AAX_SUCCESS)
        outputStem = kStemNone;
    const int inputs = channelCountOfStem(inputStem);
    const int outputs = channelCountOfStem(outputStem);
    // JUCE 7 derives its speaker texts from the buses' channel sets and offers no way to set the stems' own; the
    // channel counts set the buses here.
    const double rate = sampleRate_.load();
    const int32_t block = blockSize_.load();
    // The buses are rebuilt only when a channel count differs; otherwise only the rate and block
    // size are updated. prepareToPlay runs in both cases, and the processor suspends and resumes
    // the effect inside it.
    if (inputs != processor_->getTotalNumInputChannels() || outputs != processor_->getTotalNumOutputChannels())
    {
        processor_->setPlayConfigDetails(inputs, outputs, rate, block);
        processor_->numChannelsChanged();
    }
    else
    {
        processor_->setRateAndBufferSizeDetails(rate, block);
    }
    processor_->prepareToPlay(rate, block);
    // The longest block the effect is ready for; RenderBlock prepares again when a longer block
    // arrives.
    preparedLength_ = block;
    // One row per channel of the wider side plus a spare. Example: stereo in and mono out gives
    // three entries. Render skips the narrowing path rather than grow this vector on the audio
    // thread.
    channels_.assign(static_cast<size_t>(std::max(inputs, outputs)) + 1, nullptr);
    if (Controller() != nullptr)
        Controller()->ReportLatency(processor_->getLatencySamples());
}

void JuceAAX_Processor::CreateParameters()
{
    const int count = processor_->getNumParameters();
    for (int i = 0; i < count; ++i)
    {
        // The step query probes the parameter on first use, which also fills its text row before
        // the row is read below. A count of 2 makes a discrete two-state parameter; any other
        // count makes a continuous one.
        const int steps = processor_->getParameterNumSteps(i);
        juce::String unit;
        processor_->getEffectParameterLabel(i, unit);
        const std::string identifier = std::to_string(i);
        const AAX_CString name(text(processor_->getParameterName(i, kTitleLength)));
        const bool automatable = processor_->isParameterAutomatable(i);
        const PellixAudioProcessor::TextCell* row = processor_->textCacheRow(i);
        // Each parameter starts at, and has as its default, the effect's own value of now (its start-up
        // program's): host writes reach the effect from the start, so a host that applies what it shows must not
        // meet stale values, and its "reset to default" returns to that program rather than the range's end.
        const float start = processor_->getParameter(i);
        AAX_IParameter* parameter = nullptr;
        if (steps == 2)
        {
            // Starts on when the effect's value is above 0.5. Its two texts are the cached display
            // texts for 0.00 and 0.99, the first and hundredth probe steps.
            auto* binary = new AAX_CParameter<bool>(identifier.c_str(), name, start > 0.5f,
                                                    AAX_CBinary2TaperDelegate<bool>(),
                                                    AAX_CBinaryDisplayDelegate<bool>(row[0], row[99]), automatable);
            binary->SetNumberOfSteps(2);
            binary->SetType(AAX_eParameterType_Discrete);
            parameter = binary;
        }
        else
        {
            // The host shows the effect's text of the value itself; the probed row only answers without effect.
            PellixAudioProcessor* processor = processor_.get();
            // Captures the raw processor pointer; the destructor clears the parameters before it
            // resets the processor.
            const VSTValueTextQuery exactText = [processor, i](float value, std::string& shown) {
                juce::String effectText;
                if (!processor->getEffectParameterValueText(i, value, effectText))
                    return false;
                shown = text(effectText);
                return true;
            };
            // A linear 0..1 taper without rounding, so the host parameter holds the same
            // normalised value the effect gets.
            auto* continuous = new AAX_CParameter<float>(
                identifier.c_str(), name, start, AAX_CLinearTaperNoRounding<float, -1>(0.0f, 1.0f),
                AAX_CUnitDisplayDelegateDecorator<float>(unit.toRawUTF8(),
                                                         AAX_CVSTDisplayDelegate<float>(row, exactText)),
                automatable);
            continuous->SetNumberOfSteps(kContinuousSteps);
            continuous->SetType(AAX_eParameterType_Continuous);
            parameter = continuous;
        }
        // The short name is the processor's name requested at kShortNameLength characters.
        parameter->AddShortenedName(AAX_CString(text(processor_->getParameterName(i, kShortNameLength))));
        Parameters().AddParameter(parameter);
    }
}

void JuceAAX_Processor::Render(float* const* inputs, float* const* outputs, int32_t length, bool bypassed,
                               int contextInputs, int contextOutputs)
{
    // Any missing row, an empty block or an empty side leaves the buffers untouched.
    if (inputs == nullptr || outputs == nullptr || length <= 0 || contextInputs <= 0 || contextOutputs <= 0)
        return;
    for (int i = 0; i < contextInputs; ++i)
        if (inputs[i] == nullptr)
            return;
    for (int i = 0; i < contextOutputs; ++i)
        if (outputs[i] == nullptr)
            return;
    const int ins = processor_->getTotalNumInputChannels();
    const int outs = processor_->getTotalNumOutputChannels();
    const auto bytes = static_cast<size_t>(length) * sizeof(float);
    if (ins != contextInputs || outs != contextOutputs)
    {
        // The effect was prepared for another layout: its rows would not be these. Dry, within the context's rows.
        for (int i = 0; i < contextOutputs; ++i)
            if (outputs[i] != inputs[std::min(i, contextInputs - 1)])
                std::memmove(outputs[i], inputs[std::min(i, contextInputs - 1)], bytes);
        return;
    }
    // Output is as wide as the input or wider: the effect runs in place on the output rows, so the
    // inputs are copied into the first ins outputs first. When not bypassed, the outputs past the
    // inputs are left for the processor, which clears them before the effect writes its outputs.
    if (outs >= ins)
    {
        for (int i = 0; i < ins; ++i)
            if (outputs[i] != inputs[i])
                std::memmove(outputs[i], inputs[i], bytes);
        // Bypassed, the effect writes nothing: every further output carries the dry first input.
        if (bypassed)
            for (int i = ins; i < outs; ++i)
                std::memmove(outputs[i], inputs[0], bytes);
        RenderBlock(outputs, outs, length, bypassed);
        return;
    }
    // Output is narrower: the effect needs a row for every input. The first outs rows are the
    // outputs with their inputs copied in, and the remaining rows are the host's input buffers
    // themselves.
    if (channels_.size() < static_cast<size_t>(ins) + 1)
        return;  // not set up for this layout; never grown on the audio thread
    for (int i = 0; i < outs; ++i)
    {
        if (outputs[i] != inputs[i])
            std::memmove(outputs[i], inputs[i], bytes);
        channels_[static_cast<size_t>(i)] = outputs[i];
    }
    for (int i = outs; i < ins; ++i)
        channels_[static_cast<size_t>(i)] = inputs[i];
    RenderBlock(channels_.data(), ins, length, bypassed);
}

void JuceAAX_Processor::RenderBlock(float* const* channels, int32_t channelCount, int32_t length, bool bypassed)
{
    if (length <= 0 || channelCount <= 0)
        return;
    // The buffer refers to the given rows without copying them, so processing writes straight into
    // the host's buffers.
    juce::AudioBuffer<float> buffer(const_cast<float**>(channels), channelCount, length);
    juce::MidiBuffer midi;
    // Held for the whole block, so processing does not overlap anything else the processor does
    // under its callback lock.
    const juce::ScopedLock lock(processor_->getCallbackLock());
    // Blocks up to the prepared length need nothing; a longer one restarts the effect first, under the lock so no
    // other thread meets it half restarted.
    if (length > preparedLength_.load())
    {
        preparedLength_ = length;
        blockSize_ = length;
        const double rate = sampleRate_.load();
        processor_->setRateAndBufferSizeDetails(rate, length);
        processor_->prepareToPlay(rate, length);
    }
    if (bypassed)
        processor_->processBlockBypassed(buffer, midi);
    else
        processor_->processBlock(buffer, midi);
}

juce::Optional<juce::AudioPlayHead::PositionInfo> JuceAAX_Processor::getPosition() const
{
    PositionInfo info;
    // The defaults stand when the host gives no transport: tempo 0, 4/4, stopped, and position 0.
    AAX_VTransport* transport = Transport();
    double tempo = 0.0;
    int32_t numerator = 4, denominator = 4;
    bool playing = false;
    int64_t samples = 0, ticks = 0, loopStart = 0, loopEnd = 0;
    bool looping = false;
    if (transport != nullptr)
    {
        transport->QueryTempo(&tempo);
        transport->QueryMeter(&numerator, &denominator);
        if (transport->QueryPlaying(&playing) != AAX_SUCCESS)
            playing = false;
        // While stopped, the selection start serves as the position. While playing, or when no
        // selection start can be had, the sample position is used.
        if (playing || transport->QuerySelectionStart(&samples) != AAX_SUCCESS)
            transport->QuerySamplePosition(&samples);
        transport->QueryTickPosition(&ticks);
        transport->QueryLoop(&looping, &loopStart, &loopEnd);
    }
    info.setBpm(tempo);
    info.setTimeSignature(juce::AudioPlayHead::TimeSignature{numerator, denominator});
    info.setIsPlaying(playing);
    info.setIsRecording(false);
    info.setTimeInSamples(samples);
    const float rate = sampleRate_.load();
    info.setTimeInSeconds(rate > 0.0f ? static_cast<double>(samples) / rate : 0.0);
    // Ticks become quarter notes; for example, 1,920,000 ticks give a position of 2.0.
    info.setPpqPosition(static_cast<double>(ticks) / kTicksPerQuarter);
    info.setIsLooping(looping);
    info.setLoopPoints(juce::AudioPlayHead::LoopPoints{static_cast<double>(loopStart) / kTicksPerQuarter,
                                                       static_cast<double>(loopEnd) / kTicksPerQuarter});
    info.setPpqPositionOfLastBarStart(0.0);

    int32_t rateCode = 0;
    int64_t offset = 0;
    // This rate divides the host's frame offset into seconds. 24 holds for code 1 and for any code
    // not listed. Example: code 2 with an offset of 50 gives an edit origin of 2.0 seconds.
    double framesPerSecond = 24.0;
    info.setEditOriginTime(0.0);
    if (transport != nullptr && transport->QueryFrameRate(&rateCode, &offset) == AAX_SUCCESS)
    {
        using FrameRate = juce::AudioPlayHead::FrameRate;
        switch (rateCode)
        {
        case 1: info.setFrameRate(FrameRate().withBaseRate(24)); break;
        case 2: info.setFrameRate(FrameRate().withBaseRate(25)); framesPerSecond = 25.0; break;
        case 3: info.setFrameRate(FrameRate().withBaseRate(30).withPullDown()); framesPerSecond = 29.97002997; break;
        case 4:
            info.setFrameRate(FrameRate().withBaseRate(30).withPullDown().withDrop());
            framesPerSecond = 29.97002997;
            break;
        case 5: info.setFrameRate(FrameRate().withBaseRate(30)); framesPerSecond = 30.0; break;
        case 6: info.setFrameRate(FrameRate().withBaseRate(30).withDrop()); framesPerSecond = 30.0; break;
        // Shown as 24 fps, counted at 23.976.
        case 7: info.setFrameRate(FrameRate().withBaseRate(24)); framesPerSecond = 23.976; break;
        default: break;
        }
        info.setEditOriginTime(static_cast<double>(offset) / framesPerSecond);
    }
    return info;
}

void JuceAAX_Processor::audioProcessorParameterChanged(juce::AudioProcessor*, int index, float value)
{
    // The host parameter follows the effect's change through SetParameterNormalised, which also
    // passes the value to the processor's setParameter again. While the processor pushes its
    // values, those writes are suppressed.
    SetParameterNormalised(std::to_string(index).c_str(), value);
}

void JuceAAX_Processor::audioProcessorChanged(juce::AudioProcessor*,
                                              const juce::AudioProcessorListener::ChangeDetails&)
{
    // Any processor change marks the instance as changed for the host and reports the latency
    // again.
    IncrementChangeCount();
    if (Controller() != nullptr)
        Controller()->ReportLatency(processor_->getLatencySamples());
}

void JuceAAX_Processor::audioProcessorParameterChangeGestureBegin(juce::AudioProcessor*, int index)
{
    // Gestures become host touches on the same decimal identifier the parameter was created under.
    BeginParameterTouch(std::to_string(index).c_str());
}

void JuceAAX_Processor::audioProcessorParameterChangeGestureEnd(juce::AudioProcessor*, int index)
{
    EndParameterTouch(std::to_string(index).c_str());
}

}  // namespace AAXClasses
