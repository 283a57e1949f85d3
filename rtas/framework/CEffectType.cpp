/*
 * Answers the host's questions about an effect plug-in type. A set of gestalt codes and five
 * masked settings feed GetGestalt, and stem formats set the channel counts that GetNumInputs and
 * GetNumOutputs report. Chunk calls stamp or check the product ID before passing on to
 * CDSPProcessType. The real-time subclass adds a step to instance creation: once the base has
 * created the instance, its engine set-up runs with type IDs fetched from the group, and an
 * instance whose set-up fails or throws is deleted again. Free functions at the end sort a sample
 * rate into the 48, 96 or 192 kHz family.
 */
#include "rtas/framework/CEffectType.h"

#include "rtas/framework/CEffectProcess.h"
#include "rtas/framework/CProcessGroupInterface.h"
#include "rtas/framework/NameVariants.h"
#include "rtas/framework/PascalStrings.h"
#include "rtas/framework/ResultCodes.h"
#include "rtas/framework/StemFormats.h"
#include "rtas/framework/dsp/DsiQueries.h"
#include "rtas/framework/host/ToolboxServices.h"

#include <cstring>
#include <stdexcept>

CEffectType::CEffectType(uint32_t typeID, uint32_t productID, int32_t kind, int32_t typeSetting)
    : fTypeID(typeID), fProductID(productID), fTypeSetting(typeSetting)
{
    fKind = kind;
    // Every type answers gestalt 7 from construction on.
    fGestalts.insert(7);
}

void CEffectType::AddGestalt(int32_t code)
{
    fGestalts.insert(code);
    if (code == 41)
        fGestalts.insert(30);
}

void CEffectTypeRTAS::AddGestalt(int32_t code)
{
    CEffectType::AddGestalt(code);
    // The recursive call for 38 also runs the base step, and stops there because 38 is not 41; so
    // adding 41 to a real-time type adds 41, 30 and 38.
    if (code == 41)
        AddGestalt(38);
}

void CEffectType::SetGestaltSetting(int32_t value, int32_t key)
{
    switch (key) {
    case -1: fSettingDefault = value; break;
    // Value 6 stored under key 18 becomes 0, under key 26 it stays 6, and 9 under key 29 becomes
    // 1.
    case 18: fSetting18 = value & 1; break;
    case 21: fSetting21 = value & 1; break;
    case 26: fSetting26 = value & 7; break;
    case 29: fSetting29 = value & 7; break;
    default: break;
    }
}

int32_t CEffectType::GetGestaltSetting(int32_t key) const
{
    switch (key) {
    case -1: return fSettingDefault;
    case 18: return fSetting18;
    case 21: return fSetting21;
    case 26: return fSetting26;
    case 29: return fSetting29;
    // Unknown keys answer 1, the same as the starting value of every stored setting.
    default: return 1;
    }
}

void CEffectType::SetStemFormats(int32_t inputStem, int32_t outputStem, int32_t thirdStem)
{
    // Setting stem formats also turns on gestalt 29.
    AddGestalt(29);
    fInputStem = inputStem;
    fOutputStem = outputStem;
    fThirdStem = thirdStem;
    // -1 marks no stem; the channel count then keeps its previous value, 0 at first.
    if (inputStem != -1)
        fInputChannels = rtas::ChannelCountForStemFormat(inputStem);
    if (outputStem != -1)
        fOutputChannels = rtas::ChannelCountForStemFormat(outputStem);
}

void CEffectType::GetIdentity(SFicTypeIdentity* identity) const
{
    identity->productID = fProductID;
    identity->tag = fIdentityTag;
}

int32_t CEffectType::GetTypeName(int32_t maxLength, unsigned char* name)
{
    if (name == nullptr)
        return rtas::kMissingObject;
    // The variant is asked for at most 255 characters, the most a Pascal length byte can count.
    const std::string variant = rtas::NameVariantForLength(fName.c_str(), std::min<int32_t>(maxLength, 255));
    // The C string is copied with its terminator, then c2pstr turns it into a Pascal string in
    // place.
    std::memcpy(name, variant.c_str(), variant.size() + 1);
    c2pstr(reinterpret_cast<char*>(name));
    return 0;
}

int32_t CEffectType::GetGestalt(int32_t code, int32_t* answer)
{
    // A null answer pointer is no error: the call still answers 0.
    if (answer == nullptr)
        return 0;
    // Codes 21 and 32 are answered whether or not they are in the set. A listed code 5 answers the
    // input channel count plus one (2 channels give 3), any other listed code answers 1, and
    // unlisted codes answer 0.
    if (code == 21) {
        *answer = fTypeSetting;
    } else if (code == 32) {
        // A typed plug-in answers its default setting; an untyped one the setting of the card family present.
        if (GetKind() != 0)
            *answer = fSettingDefault;
        else
            AnswerCardFamilySetting(answer);
    } else if (fGestalts.count(code) != 0) {
        *answer = code == 5 ? fInputChannels + 1 : 1;
    } else {
        *answer = 0;
    }
    return 0;
}

void CEffectType::AnswerCardFamilySetting(int32_t* answer) const
{
    try {
        // The order sets priority: with a 29 card and a 321 DSP the 29 setting is answered unless
        // it is 1, in which case setting 26 is; for example, 29 at 1 and 26 at 4 answers 4.
        if (rtas::dsp::HasCardOfType(29) && rtas::dsp::Has321DSP()) {
            *answer = GetGestaltSetting(29);
            if (*answer == 1)
                *answer = GetGestaltSetting(26);
        } else if (rtas::dsp::HasCardOfType(26)) {
            *answer = GetGestaltSetting(26);
        } else if (rtas::dsp::HasCardOfType(21)) {
            *answer = GetGestaltSetting(21);
        }
    } catch (...) {
        // A DSP driver that does not start leaves the answer as it was: the gestalt itself never fails.
    }
}

int32_t CEffectType::GetStemFormats(int32_t* stems)
{
    // The caller's array needs room for three entries.
    if (stems != nullptr) {
        stems[0] = fInputStem;
        stems[1] = fOutputStem;
        stems[2] = fThirdStem;
    }
    return 0;
}

int32_t CEffectType::GetNumInputs(int32_t index, int16_t* inputs)
{
    // The index is not read, so every instance index gets the type's counts.
    if (inputs != nullptr)
        *inputs = int16_t(fInputChannels);
    return 0;
}

int32_t CEffectType::GetNumOutputs(int32_t index, int16_t* outputs)
{
    if (outputs != nullptr)
        *outputs = int16_t(fOutputChannels);
    return 0;
}

int32_t CEffectType::ForwardToEffectProcess(int32_t index, HostWord argument)
{
    // dynamic_cast gives null for an instance that is not a CEffectProcess, so it is answered like
    // a missing index.
    auto* effect = dynamic_cast<CEffectProcess*>(FindProcess(index));
    return effect == nullptr ? rtas::kNoSuchInstance : effect->HandleTypeRequest(argument);
}

int32_t CEffectType::GetChunk(int32_t index, uint32_t chunkID, SFicPlugInChunk* chunk)
{
    if (chunk == nullptr)
        return rtas::kMissingObject;
    // The header words are stamped before the base call, so the chunk starts with this type's IDs
    // and zero flags.
    chunk->productID = fProductID;
    chunk->typeID = fTypeID;
    chunk->chunkID = chunkID;
    chunk->flags = 0;
    return CDSPProcessType::GetChunk(index, chunkID, chunk);
}

int32_t CEffectType::SetChunk(int32_t index, uint32_t chunkID, const SFicPlugInChunk* chunk)
{
    if (chunk == nullptr)
        return rtas::kMissingObject;
    // A chunk from another product is refused before the base sees it; CompareChunk does the same.
    if (chunk->productID != fProductID)
        return rtas::kForeignChunk;
    return CDSPProcessType::SetChunk(index, chunkID, chunk);
}

int32_t CEffectType::CompareChunk(int32_t index, uint32_t chunkID, const SFicPlugInChunk* chunk, uint8_t* equal)
{
    if (chunk == nullptr)
        return rtas::kMissingObject;
    if (chunk->productID != fProductID)
        return rtas::kForeignChunk;
    return CDSPProcessType::CompareChunk(index, chunkID, chunk, equal);
}

void CEffectType::GetResourceName(unsigned char* name) const
{
    // An empty resource name falls back to the base type's name.
    if (fResourceName.empty())
        CProcessType::GetResourceName(name);
    else
        rtas::SetPascalString(255, fResourceName.c_str(), name);
}

int32_t CEffectTypeRTAS::CreateProcess(int32_t* index)
{
    int32_t created = 0;
    // A base failure is answered as it is; *index is written only after the base succeeded.
    const int32_t result = CEffectType::CreateProcess(&created);
    if (result != 0)
        return result;
    if (index != nullptr)
        *index = created;
    CProcess* process = FindProcess(created);
    // The instance is in the list only once its engine set-up worked: a failure takes it out again, so the host is
    // never left with an instance it was told does not exist.
    int32_t setUp = rtas::kMissingObject;
    try {
        SProcessIdentity identity{};
        SFicTypeIdentity words{};
        // Without a group the set-up never runs and kMissingObject is answered; the product ID
        // comes from the identity words the group fills.
        setUp = GetGroup() != nullptr
                    ? GetGroup()->GetTypeIDs(uint32_t(GetTypeNumber()), &identity.manufacturerID, &identity.typeID,
                                             &words)
                    : rtas::kMissingObject;
        identity.productID = words.productID;
        if (setUp == 0)
            setUp = process->SetUpForRealTime(identity, fGroupLink != nullptr ? *fGroupLink : 0, created);
    } catch (...) {
        // Any exception from the lookup or the set-up deletes the new instance and reaches the
        // caller again.
        DeleteProcess(created);
        throw;
    }
    // A non-zero set-up code deletes the instance too, though *index already holds its number.
    if (setUp != 0)
        DeleteProcess(created);
    return setUp;
}

int32_t SampleRateFamily(int32_t rate)
{
    // The bands include their top: 51000 is in the 48 kHz family, 51001 in the 96 kHz one, and
    // 44100 also gives 48000.
    if (rate >= 0 && rate <= 51000)
        return 48000;
    if (rate > 51000 && rate <= 102000)
        return 96000;
    if (rate > 102000 && rate <= 204000)
        return 192000;
    // Negative rates and rates above 204000 throw.
    throw std::runtime_error("unrecognized sample rate");
}

// The family divided by 48000 gives 1, 2 or 4.
int32_t SampleRateMultiple(int32_t rate) { return SampleRateFamily(rate) / 48000; }

int32_t SampleRateFamilyIndex(int32_t rate)
{
    const int32_t multiple = SampleRateMultiple(rate);
    // Multiples 1, 2 and 4 map to indices 0, 1 and 2; for example, 88200 Hz is family 96000,
    // multiple 2, index 1.
    return multiple == 1 ? 0 : multiple == 2 ? 1 : 2;
}
