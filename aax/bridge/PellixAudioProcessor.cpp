/*
 * Loads the effect library that sits beside this module, calls its entry point with
 * effectHostCallback, and wraps the returned effect record as a JUCE audio processor. The record's
 * resvd1 holds this object's address, so the static callback can find its processor. Parameters,
 * programs, state and texts are forwarded to the effect through dispatch; state goes through the
 * state-blob writer and reader with an EffectRecordStateTarget. After the effect asks for a
 * display update, a timer counts down and then pushes every effect value to the host. Flags for
 * settings made since the last resume make processBlock restart the effect once before the first
 * audio after them.
 */
#include "aax/bridge/PellixAudioProcessor.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "aax/bridge/EffectLoadRule.h"
#include "aax/bridge/EffectRecordStateTarget.h"
#include "aax/bridge/HostCanDo.h"
#include "aax/bridge/PellixAudioProcessorEditor.h"
#include "interfaces/vst2/Opcodes.h"
#include "platform/MessageBox.h"
#include "platform/ModulePath.h"

namespace {

const char kEffectStem[] = "Qor Kalvenor";
constexpr int kTimerIntervalMs = 100;
// Ticks between the effect's refresh request and the push of all values.
constexpr int kPushDelayTicks = 3;
constexpr double kDefaultSampleRate = 44100.0;
constexpr double kLowestSampleRate = 15000.0;
constexpr double kHighestSampleRate = 200000.0;
constexpr int32_t kDefaultBlockSize = 1024;
constexpr size_t kTextBufferBytes = 1024;
// A display-text request for one value: these four bytes, then the value as a 32-bit float.
constexpr char kDisplayValueRequest[4] = {'1', 'E', 'A', 'D'};
// Time info flags: tempo and time signature valid.
constexpr int32_t kTimeInfoFlags = 0x600;

using EntryFunction = EffectRecord* (*)(HostCallback);

PellixAudioProcessor* processorOf(EffectRecord* effect)
{
    // Reads back the address loadEffectLibrary stores; it is null before that store, such as while
    // the entry point is still running.
    return effect != nullptr ? reinterpret_cast<PellixAudioProcessor*>(effect->resvd1) : nullptr;
}

void copyText(void* destination, const char* text)
{
    if (destination != nullptr)
        std::strcpy(static_cast<char*>(destination), text);
}

std::string formatted(const char* format, const char* text, int code)
{
    char message[1200];
    // With a text, the format takes the text and then the code; without one, it takes only the
    // code. snprintf cuts the message to the 1200-byte buffer.
    if (text != nullptr)
        std::snprintf(message, sizeof message, format, text, code);
    else
        std::snprintf(message, sizeof message, format, code);
    return message;
}

}  // namespace

PellixAudioProcessor::PellixAudioProcessor()
{
    timeInfo_.sampleRate = kDefaultSampleRate;
    timeInfo_.tempo = 120.0;
    timeInfo_.timeSigNumerator = 4;
    timeInfo_.timeSigDenominator = 4;
    timeInfo_.flags = kTimeInfoFlags;

    // Without a library or an effect, the processor stays uninitialised: there is no text cache
    // and no timer, effect calls do nothing, and restored state bytes are kept as given.
    if (!loadEffectLibrary())
        return;
    setLatencySamples(effect_->initialDelay);
    // A negative parameter count is taken as zero.
    const int parameters = effect_->numParams > 0 ? effect_->numParams : 0;
    for (int i = 0; i < parameters; ++i)
    {
        // One text per probe step, holding a placeholder until the parameter is probed.
        auto row = std::make_unique<TextCell[]>(kTextCells);
        for (int d = 0; d < kTextCells; ++d)
            std::strcpy(row[d], "---");
        textCache_.push_back(std::move(row));
    }
    // -1 marks a parameter whose steps have not been probed yet.
    probedSteps_.assign(static_cast<size_t>(parameters), -1);
    monoCopy_.assign(kMonoCopyFrames, 0.0f);
    suspendEffect();
    setEffectSampleRate(getSampleRate());
    setEffectBlockSize(getBlockSize());
    resumeEffect();
    // Until this is set, the callback ignores the effect's size and display-update requests,
    // including those sent during construction.
    initialised_ = true;
    startTimer(kTimerIntervalMs);
}

PellixAudioProcessor::~PellixAudioProcessor()
{
    // The timer stops first, so no push runs during teardown. The record pointer is cleared before
    // effClose, so processor calls made during the close find no effect.
    stopTimer();
    suspendEffect();
    EffectRecord* effect = effect_;
    effect_ = nullptr;
    if (effect != nullptr)
        effect->dispatcher(effect, effClose, 0, 0, nullptr, 0.0f);
    // The library is closed only after the effect, whose code lives in it.
    library_.close();
}

bool PellixAudioProcessor::loadEffectLibrary()
{
    std::string modulePath;
    int errorCode = 0;
    // The module's own path is looked up from the callback's address, which lies inside this
    // module.
    const bool moduleFound = platform::modulePathOf(reinterpret_cast<const void*>(&effectHostCallback), modulePath,
                                                    errorCode);
    const std::string effectFile = platform::Library::fileName(kEffectStem);
    if (!moduleFound)
        platform::showMessage("", formatted("Get module failed err=%d", nullptr, errorCode).c_str());
    const EffectLoadPlan plan = planEffectLoad(moduleFound, modulePath, platform::pathSeparator(), effectFile);
    if (plan.setSearchDirectory && !platform::Library::setSearchDirectory(plan.searchDirectory, errorCode))
        platform::showMessage("", formatted("SetDllDirectory failed err=%d", nullptr, errorCode).c_str());

    if (!library_.open(plan.loadPath))
    {
        platform::showMessage("", formatted("Cant Load %s code=%d", effectFile.c_str(), library_.errorCode()).c_str());
        return false;
    }
    // Tries the entry symbol in both spellings before giving up.
    auto entry = reinterpret_cast<EntryFunction>(library_.symbol("main"));
    if (entry == nullptr)
        entry = reinterpret_cast<EntryFunction>(library_.symbol("Main"));
    EffectRecord* effect = entry != nullptr ? entry(&effectHostCallback) : nullptr;
    if (effect == nullptr)
    {
        // The library stays loaded until the processor goes.
        platform::showMessage("", "Plug-in core lib failed to load.");
        return false;
    }
    // From here on, processorOf lets the callback reach this processor.
    effect->resvd1 = reinterpret_cast<intptr_t>(this);
    effect_ = effect;
    return true;
}

intptr_t PellixAudioProcessor::dispatch(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt)
{
    return effect_ != nullptr ? effect_->dispatcher(effect_, opcode, index, value, ptr, opt) : 0;
}

bool PellixAudioProcessor::isEffectParameter(int index) const
{
    return effect_ != nullptr && index >= 0 && index < effect_->numParams;
}

juce::String PellixAudioProcessor::effectText(int32_t opcode, int index)
{
    // Zero-filled and terminated after the call. An effect that writes no text gives an empty
    // string, and one that fills the buffer is cut at 1023 bytes.
    char text[kTextBufferBytes] = {};
    dispatch(opcode, index, 0, text);
    text[kTextBufferBytes - 1] = '\0';
    return juce::String(text);
}

const juce::String PellixAudioProcessor::getName() const
{
    return "Qor Kalvenor";
}

void PellixAudioProcessor::prepareToPlay(double sampleRate, int maximumExpectedSamplesPerBlock)
{
    suspendEffect();
    setEffectSampleRate(getSampleRate());
    setEffectBlockSize(getBlockSize());
    resumeEffect();
}

void PellixAudioProcessor::processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    const int ins = getTotalNumInputChannels();
    const int outs = getTotalNumOutputChannels();
    const int frames = buffer.getNumSamples();
    const int channels = buffer.getNumChannels();
    if (channels < 1 || frames <= 0)
        return;
    if (effect_ == nullptr && ins >= 1)
    {
        // Without its effect the instance passes sound unchanged, as the bypass does: every output beyond the
        // inputs carries input 0.
        for (int channel = ins; channel < outs && channel < channels; ++channel)
            std::memcpy(buffer.getWritePointer(channel), buffer.getReadPointer(0),
                        static_cast<size_t>(frames) * sizeof(float));
        return;
    }
    // With an effect present, outputs past the inputs are cleared, because the effect writes two
    // output rows at most.
    for (int channel = ins; channel < outs && channel < channels; ++channel)
        buffer.clear(channel, 0, frames);
    if (effect_ == nullptr)
        return;
    // The effect takes its smoothed values from their targets when it is resumed. Settings the host made after the
    // last resume (a program, parameters, a restored state) would otherwise reach the first block as automation, and
    // the audio would glide to them from where they stood at the resume.
    if (settingsSinceResume_.load() && !audioSinceResume_.load())
    {
        suspendEffect();
        resumeEffect();
    }
    // Set before processing, so settings that arrive during or after this block count as
    // automation rather than trigger another restart.
    audioSinceResume_ = true;
    float* channel0 = buffer.getWritePointer(0);
    float* channel1 = channels > 1 ? buffer.getWritePointer(1) : channel0;
    if (ins < 2 && outs > 1 && channels > 1 && !monoCopy_.empty())
    {
        // Mono in, stereo out: the same row twice would send the effect down its mono path, which fills output 0
        // only. A copy of the input as the second row gives both outputs the same compressed signal.
        const int part = static_cast<int>(monoCopy_.size());
        // The copy buffer holds kMonoCopyFrames frames, so longer blocks run in parts of that
        // size. With 512 frames per part, for instance, a 1200-frame block runs as 512, 512 and
        // 176.
        for (int start = 0; start < frames; start += part)
        {
            const int count = std::min(part, frames - start);
            std::memcpy(monoCopy_.data(), channel0 + start, static_cast<size_t>(count) * sizeof(float));
            float* inputs[4] = {channel0 + start, monoCopy_.data(), channel0 + start, channel0 + start};
            float* outputs[2] = {channel0 + start, channel1 + start};
            effect_->processReplacing(effect_, inputs, outputs, count);
        }
        return;
    }
    // Left; right (or left again for mono); two side-chain rows the effect does not read.
    float* inputs[4] = {channel0, ins >= 2 ? channel1 : channel0, channel0, channel0};
    float* outputs[2] = {channel0, outs > 1 ? channel1 : channel0};
    effect_->processReplacing(effect_, inputs, outputs, frames);
}

juce::AudioProcessorEditor* PellixAudioProcessor::createEditor()
{
    return new PellixAudioProcessorEditor(*this);
}

const juce::String PellixAudioProcessor::getInputChannelName(int channelIndex) const
{
    // Channel names are 1-based numbers.
    return juce::String(channelIndex + 1);
}

const juce::String PellixAudioProcessor::getOutputChannelName(int channelIndex) const
{
    return juce::String(channelIndex + 1);
}

int PellixAudioProcessor::getNumParameters()
{
    return effect_ != nullptr ? effect_->numParams : 0;
}

const juce::String PellixAudioProcessor::getParameterName(int index)
{
    if (effect_ == nullptr)
        return {};
    // The name carries its index; for example, parameter 3 named Gain reads "3: Gain".
    return juce::String(index) + ": " + effectText(effGetParamName, index);
}

float PellixAudioProcessor::getParameter(int index)
{
    return effect_ != nullptr ? effect_->getParameter(effect_, index) : 0.0f;
}

const juce::String PellixAudioProcessor::getParameterText(int index)
{
    return effectText(effGetParamDisplay, index);
}

int PellixAudioProcessor::getParameterNumSteps(int index)
{
    if (!isEffectParameter(index) || static_cast<size_t>(index) >= probedSteps_.size())
        return 0;
    // Probed on first request and then remembered. Probing moves the effect's value and puts it
    // back.
    int& steps = probedSteps_[static_cast<size_t>(index)];
    if (steps < 0)
        steps = probeParameterSteps(index);
    return steps;
}

void PellixAudioProcessor::setParameter(int index, float value)
{
    // Writes are dropped while the processor pushes its values to the host, so values echoed back
    // through the listener do not return to the effect.
    if (effect_ != nullptr && !suppressParameterWrites_.load())
    {
        noteSettingReachedEffect();
        effect_->setParameter(effect_, index, value);
    }
}

bool PellixAudioProcessor::isParameterAutomatable(int index) const
{
    if (!isEffectParameter(index))
        return false;
    char name[kTextBufferBytes] = {};
    effect_->dispatcher(effect_, effGetParamName, index, 0, name, 0.0f);
    name[kTextBufferBytes - 1] = '\0';
    // A parameter is automatable only when its name is non-empty and does not start with '-' or
    // '~'.
    return name[0] != '\0' && name[0] != '-' && name[0] != '~';
}

int PellixAudioProcessor::getNumPrograms()
{
    // One program is reported when there is no effect.
    return effect_ != nullptr ? effect_->numPrograms : 1;
}

int PellixAudioProcessor::getCurrentProgram()
{
    // dispatch returns 0 when there is no effect.
    return static_cast<int32_t>(dispatch(effGetProgram));
}

void PellixAudioProcessor::setCurrentProgram(int index)
{
    if (effect_ != nullptr)
        noteSettingReachedEffect();
    dispatch(effSetProgram, 0, index);
}

const juce::String PellixAudioProcessor::getProgramName(int)
{
    // The index is ignored; the effect is asked for its current program's name.
    return effectText(effGetProgramName, 0);
}

void PellixAudioProcessor::getStateInformation(juce::MemoryBlock& destination)
{
    if (effect_ == nullptr)
    {
        // Without an effect, bytes kept from an earlier restore are saved unchanged; failing that,
        // the blob writer's output for no effect is saved.
        if (!keptState_.empty())
        {
            destination.append(keptState_.data(), keptState_.size());
            return;
        }
        const std::vector<uint8_t> blob = stateblob::write(nullptr);
        destination.append(blob.data(), blob.size());
        return;
    }
    EffectRecordStateTarget target(*effect_);
    const std::vector<uint8_t> blob = stateblob::write(&target);
    destination.append(blob.data(), blob.size());
}

void PellixAudioProcessor::setStateInformation(const void* data, int sizeInBytes)
{
    // Cleared first, so every early return reads as not accepted.
    restoreAccepted_ = false;
    if (data == nullptr || sizeInBytes <= 0)
        return;
    if (effect_ == nullptr)
    {
        // Nothing to apply it to; kept so the next save does not lose the user's state.
        const auto* bytes = static_cast<const uint8_t*>(data);
        keptState_.assign(bytes, bytes + sizeInBytes);
        return;
    }
    EffectRecordStateTarget target(*effect_);
    // The program in use before the restore, which a bank restore falls back to.
    const auto programBefore = static_cast<int32_t>(dispatch(effGetProgram));
    // While set, pushParametersToHost does nothing, so the timer cannot push values halfway
    // through the read.
    restoring_ = true;
    const stateblob::ReadResult result =
        stateblob::read(&target, static_cast<const uint8_t*>(data), static_cast<size_t>(sizeInBytes));
    restoring_ = false;
    // A refused chunk changed nothing, and selecting the program again would throw away the user's edits.
    if (result.form == stateblob::ReadForm::Ignored ||
        (result.form == stateblob::ReadForm::Chunk && !target.chunkAccepted()))
        return;
    restoreAccepted_ = true;
    noteSettingReachedEffect();
    // A chunk carries its own current program, which the effect has selected already: take it from the effect, so
    // the selection below keeps it rather than returning to the program of before the restore. A bank selects the
    // program it stored when that is one of the effect's; otherwise the effect returns to the program it was on
    // (the walk through the bank left it on the last one).
    int32_t program = static_cast<int32_t>(dispatch(effGetProgram));
    if (result.form == stateblob::ReadForm::Bank)
        program = result.currentProgramInRange ? result.currentProgram : programBefore;
    setCurrentProgram(program);
}

int PellixAudioProcessor::probeParameterSteps(int index)
{
    if (!isEffectParameter(index))
        return 0;
    // Writes 0.00, 0.01 and so on through setEffectParameter and reads the effect's text after
    // each. The step count is the number of times the text differs from the one before, and the
    // first text counts unless it is empty. Example: a switch showing Off up to 0.49 and On from
    // 0.50 gives 2.
    const float remembered = getEffectParameter(index);
    TextCell* row = textCache_[static_cast<size_t>(index)].get();
    juce::String previous;
    int changes = 0;
    for (int d = 0; d < kTextCells; ++d)
    {
        setEffectParameter(index, static_cast<float>(d * 0.01));
        juce::String text;
        getEffectParameterDisplay(index, text);
        if (text != previous)
        {
            ++changes;
            previous = text;
        }
        // Each text is cut to fit its cell and terminated.
        std::strncpy(row[d], text.toRawUTF8(), kTextCellBytes - 1);
        row[d][kTextCellBytes - 1] = '\0';
    }
    // Puts back the value the effect held before the probe.
    setEffectParameter(index, remembered);
    return changes;
}

EffectTimeInfo* PellixAudioProcessor::getTimeInfo()
{
    return &timeInfo_;
}

void PellixAudioProcessor::getEffectParameterLabel(int index, juce::String& text)
{
    text.clear();
    if (isEffectParameter(index))
        text = effectText(effGetParamLabel, index);
}

void PellixAudioProcessor::getEffectParameterDisplay(int index, juce::String& text)
{
    text.clear();
    if (isEffectParameter(index))
        text = effectText(effGetParamDisplay, index);
}

bool PellixAudioProcessor::getEffectParameterValueText(int index, float value, juce::String& text)
{
    if (!isEffectParameter(index))
        return false;
    char buffer[kTextBufferBytes] = {};
    // The request is the four marker bytes followed by the float's bytes. When the effect leaves
    // those eight bytes as they were, it gave no text, and false sends the caller to the probed
    // row.
    std::memcpy(buffer, kDisplayValueRequest, 4);
    std::memcpy(buffer + 4, &value, sizeof value);
    char request[8];
    std::memcpy(request, buffer, sizeof request);
    dispatch(effGetParamDisplay, index, 0, buffer);
    buffer[kTextBufferBytes - 1] = '\0';
    if (std::memcmp(buffer, request, sizeof request) == 0)
        return false;
    text = juce::String(buffer);
    return true;
}

float PellixAudioProcessor::getEffectParameter(int index)
{
    return isEffectParameter(index) ? effect_->getParameter(effect_, index) : 0.0f;
}

void PellixAudioProcessor::setEffectParameter(int index, float value)
{
    if (isEffectParameter(index))
    {
        noteSettingReachedEffect();
        effect_->setParameter(effect_, index, value);
    }
}

void PellixAudioProcessor::setEffectSampleRate(double rate)
{
    // Rates outside 15 kHz to 200 kHz, including 0, reach the effect as 44.1 kHz.
    if (rate < kLowestSampleRate || rate > kHighestSampleRate)
        rate = kDefaultSampleRate;
    dispatch(effSetSampleRate, 0, 0, nullptr, static_cast<float>(rate));
}

void PellixAudioProcessor::setEffectBlockSize(int size)
{
    // The block size goes as both index and value.
    dispatch(effSetBlockSize, size, size);
}

void PellixAudioProcessor::pushParametersToHost()
{
    // Skipped when there is no effect, during a restore, or when a push is already running and is
    // re-entered from its own notifications.
    if (effect_ == nullptr || restoring_.load() || pushing_.load())
        return;
    pushing_ = true;
    suppressParameterWrites_ = true;
    for (int i = 0; i < effect_->numParams; ++i)
        setParameterNotifyingHost(i, getEffectParameter(i));
    suppressParameterWrites_ = false;
    pushing_ = false;
}

void PellixAudioProcessor::resumeEffect()
{
    // Cleared before the request: a setting that arrives meanwhile is either taken by this resume or noted for the
    // next block.
    settingsSinceResume_ = false;
    audioSinceResume_ = false;
    // A value of 1 resumes the effect, while suspendEffect sends 0.
    dispatch(effMainsChanged, 1, 1);
}

void PellixAudioProcessor::suspendEffect()
{
    dispatch(effMainsChanged, 0, 0);
}

void PellixAudioProcessor::automateFromEffect(int index, float value)
{
    if (isEffectParameter(index))
        setParameterNotifyingHost(index, value);
}

const PellixAudioProcessor::TextCell* PellixAudioProcessor::textCacheRow(int index) const
{
    if (index < 0 || static_cast<size_t>(index) >= textCache_.size())
        return nullptr;
    return textCache_[static_cast<size_t>(index)].get();
}

void PellixAudioProcessor::timerCallback()
{
    // Below zero means no push is pending. An update request sets the count to 3, the third tick
    // after it brings it to 0 and pushes, and one more tick leaves it at -1, where it rests.
    int countdown = pushCountdown_.load();
    if (countdown < 0)
        return;
    // A refresh request on another thread may restart the count meanwhile; it then wins.
    if (pushCountdown_.compare_exchange_strong(countdown, countdown - 1) && countdown - 1 == 0)
        pushParametersToHost();
}

intptr_t PellixAudioProcessor::effectHostCallback(EffectRecord* effect, int32_t opcode, int32_t index,
                                                  intptr_t value, void* ptr, float opt)
{
    PellixAudioProcessor* processor = processorOf(effect);
    switch (opcode)
    {
    case audioMasterAutomate:
        // Only values within 0..1 are forwarded as automation.
        if (processor != nullptr && opt >= 0.0f && opt <= 1.0f)
            processor->automateFromEffect(index, opt);
        return 0;
    case audioMasterVersion:
        return 2;
    case audioMasterCurrentId:
        return fourCharCode('Q', 'K', 'v', 'p');
    case audioMasterPinConnected:
        // Pins from index 2 on are reported as connected, lower ones as not connected.
        return index >= 2 ? 1 : 0;
    case audioMasterGetTime:
        return processor != nullptr ? reinterpret_cast<intptr_t>(processor->getTimeInfo()) : 0;
    case audioMasterSizeWindow:
        // Sets the flag the GUI's timer takes to resize the window; the request is always answered
        // with 1.
        if (processor != nullptr && processor->isInitialised())
            processor->resizeRequest_ = true;
        return 1;
    case audioMasterGetSampleRate:
        // The rate is truncated to an integer, and 44100 is answered when there is no processor.
        return processor != nullptr ? static_cast<intptr_t>(processor->getSampleRate()) : 44100;
    case audioMasterGetBlockSize:
        return processor != nullptr ? processor->getBlockSize() : kDefaultBlockSize;
    case audioMasterGetVendorString:
        copyText(ptr, "QorVelmont");
        return 0;
    case audioMasterGetProductString:
        copyText(ptr, "Qor_AAX");
        return 0;
    case audioMasterVendorSpecific:
        return 1;
    case audioMasterCanDo:
        return hostCanDo(static_cast<const char*>(ptr));
    case audioMasterUpdateDisplay:
        // Starts the push countdown anew; a request that arrives before the push delays it
        // further.
        if (processor != nullptr && processor->isInitialised())
            processor->pushCountdown_ = kPushDelayTicks;
        return 0;
    // The effect announces gestures already while its entry point runs, before any processor holds its record.
    case audioMasterBeginEdit:
        if (processor != nullptr && processor->isEffectParameter(index))
            processor->beginParameterChangeGesture(index);
        return 0;
    case audioMasterEndEdit:
        if (processor != nullptr && processor->isEffectParameter(index))
            processor->endParameterChangeGesture(index);
        return 0;
    default:
        return 0;
    }
}
