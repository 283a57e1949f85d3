// The controls-state chunk 'elck' of the effect-parameters base: every parameter but the excluded ones (the
// master bypass), saved by its identifier as the value type its first successful typed read gives.
#include <cmath>
#include <cstring>

#include "aax/library/AAX_CEffectParameters.h"
#include "aax/library/AAX_CString.h"
#include "aax/library/AAX_IParameter.h"

namespace {

// kNone marks a parameter that none of the five typed reads answers. Such a parameter is never
// saved, restored or compared.
enum class ValueType { kNone, kFloat, kInt32, kBool, kDouble, kString };

// The parameter's value type: the first typed read that succeeds, in the order the chunk has always used.
ValueType typeOf(const AAX_IParameter& parameter, float& f, int32_t& i, bool& b, double& d, AAX_CString& s)
{
    // The order decides the stored type. A parameter that answered more than one read is saved as
    // the first type that succeeds. ReadChunk and CompareChunk call this same function, so all
    // three agree on each parameter's type.
    if (parameter.GetValueAsFloat(&f))
        return ValueType::kFloat;
    if (parameter.GetValueAsInt32(&i))
        return ValueType::kInt32;
    if (parameter.GetValueAsBool(&b))
        return ValueType::kBool;
    if (parameter.GetValueAsDouble(&d))
        return ValueType::kDouble;
    if (parameter.GetValueAsString(&s))
        return ValueType::kString;
    return ValueType::kNone;
}

}  // namespace

bool AAX_CEffectParameters::Excluded(const AAX_IParameter& parameter) const
{
    // Exclusion is matched by identifier alone. Every parameter whose identifier is in the set is
    // skipped when saving, restoring and comparing.
    return excludedFromChunk_.count(parameter.Identifier()) != 0;
}

void AAX_CEffectParameters::BuildControlsState()
{
    // The parser starts empty on each build, so the chunk holds the current parameters and nothing
    // from an earlier build.
    parser_.ResetLastFoundAndVersion();
    parser_.ClearEntries();
    for (int32_t index = 0; index < parameters_.Count(); ++index) {
        const AAX_IParameter& parameter = *parameters_.At(index);
        if (Excluded(parameter))
            continue;
        float f = 0;
        int32_t i = 0;
        bool b = false;
        double d = 0;
        AAX_CString s;
        // Floats enter the chunk as doubles and bools as the int32 1 or 0. ReadChunk narrows them
        // back: a stored 0.25 gives float 0.25, and a stored 1 gives true.
        switch (typeOf(parameter, f, i, b, d, s)) {
        case ValueType::kFloat: parser_.AppendDouble(parameter.Identifier(), f); break;
        case ValueType::kInt32: parser_.AppendInt32(parameter.Identifier(), i); break;
        case ValueType::kBool: parser_.AppendInt32(parameter.Identifier(), b ? 1 : 0); break;
        case ValueType::kDouble: parser_.AppendDouble(parameter.Identifier(), d); break;
        case ValueType::kString: parser_.AppendString(parameter.Identifier(), s); break;
        case ValueType::kNone: break;
        }
    }
}

AAX_Result AAX_CEffectParameters::GetChunkCount(int32_t* count) const
{
    if (count)
        *count = 1;
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetChunkID(int32_t index, AAX_CTypeID* identifier) const
{
    // Only index 0 exists. Index 1 answers identifier 0 and the invalid-index error.
    const bool known = index == 0;
    if (identifier)
        *identifier = known ? kAAXControlsChunkID : 0;
    return known ? AAX_SUCCESS : AAX_ERROR_INVALID_CHUNK_INDEX;
}

AAX_Result AAX_CEffectParameters::ChunkByteCount(AAX_CTypeID identifier, int32_t* size)
{
    if (identifier != kAAXControlsChunkID) {
        if (size)
            *size = 0;
        return AAX_ERROR_INVALID_CHUNK_ID;
    }
    BuildControlsState();
    // The size is kept so that WriteChunk can refuse a state whose size has changed since this
    // query.
    lastChunkSize_ = parser_.ComputeChunkDataSize();
    if (size)
        *size = lastChunkSize_;
    // The size is written out even when it is negative and the call answers the error.
    return lastChunkSize_ < 0 ? AAX_ERROR_INCORRECT_CHUNK_SIZE : AAX_SUCCESS;
}

// The host allocated the record from the last size query: a state that no longer has that size is refused
// rather than written past the record.
AAX_Result AAX_CEffectParameters::WriteChunk(AAX_CTypeID identifier, AAX_HostChunk* chunk)
{
    if (identifier != kAAXControlsChunkID)
        return AAX_ERROR_INVALID_CHUNK_ID;
    if (!chunk)
        return AAX_ERROR_NULL_OBJECT;
    // The state is rebuilt rather than reused. Values changed since the size query are therefore
    // written, provided the total size still matches.
    BuildControlsState();
    const int32_t size = parser_.ComputeChunkDataSize();
    // An empty state is refused even when the last size query also gave 0.
    if (size != lastChunkSize_ || size == 0)
        return AAX_ERROR_INCORRECT_CHUNK_SIZE;
    chunk->version = parser_.ChunkVersion();
    // Zeroing first and then copying at most kNameBytes - 1 characters leaves the name
    // NUL-terminated and zero-padded.
    std::memset(chunk->name, 0, AAX_HostChunk::kNameBytes);
    std::strncpy(chunk->name, kAAXControlsChunkName, AAX_HostChunk::kNameBytes - 1);
    return parser_.GetChunkData(chunk);
}

AAX_Result AAX_CEffectParameters::ReadChunk(AAX_CTypeID identifier, const AAX_HostChunk* chunk)
{
    if (identifier != kAAXControlsChunkID)
        return AAX_ERROR_INVALID_CHUNK_ID;
    if (!chunk)
        return AAX_ERROR_NULL_OBJECT;
    // Data that is not a controls state (no magic, or too short to hold it) restores nothing, and the host must
    // learn so, as for any other state that was refused.
    if (!parser_.ParseChunk(chunk))
        return AAX_ERROR_INCORRECT_CHUNK_SIZE;
    // Each parameter's current value is read only to learn its type. When the parser's read for
    // the identifier fails, the parameter keeps the value it has.
    for (int32_t index = 0; index < parameters_.Count(); ++index) {
        AAX_IParameter& parameter = *parameters_.At(index);
        if (Excluded(parameter))
            continue;
        const char* name = parameter.Identifier();
        float f = 0;
        int32_t i = 0;
        bool b = false;
        double d = 0;
        AAX_CString s;
        switch (typeOf(parameter, f, i, b, d, s)) {
        case ValueType::kFloat:
            if (parser_.ReadDouble(name, &d))
                parameter.SetValueWithFloat(float(d));
            break;
        case ValueType::kInt32:
            if (parser_.ReadInt32(name, &i))
                parameter.SetValueWithInt32(i);
            break;
        case ValueType::kBool:
            // Any nonzero stored integer restores true, so a stored 7 sets the bool parameter to
            // true.
            if (parser_.ReadInt32(name, &i))
                parameter.SetValueWithBool(i != 0);
            break;
        case ValueType::kDouble:
            if (parser_.ReadDouble(name, &d))
                parameter.SetValueWithDouble(d);
            break;
        case ValueType::kString:
            if (parser_.ReadString(name, &s))
                parameter.SetValueWithString(s);
            break;
        case ValueType::kNone: break;
        }
    }
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::CompareChunk(const AAX_HostChunk* chunk, AAX_CBoolean* equal)
{
    if (!equal)
        return AAX_ERROR_NULL_OBJECT;
    *equal = 1;
    // A missing chunk, or a chunk with another identifier, is reported as equal.
    if (!chunk || chunk->identifier != kAAXControlsChunkID)
        return AAX_SUCCESS;
    parser_.ParseChunk(chunk);
    for (int32_t index = 0; index < parameters_.Count(); ++index) {
        const AAX_IParameter& parameter = *parameters_.At(index);
        if (Excluded(parameter))
            continue;
        const char* name = parameter.Identifier();
        float f = 0;
        int32_t i = 0, stored = 0;
        bool b = false;
        double d = 0, storedDouble = 0;
        AAX_CString s, storedText;
        // The flag starts false, so a failed read counts as a difference, for instance when the
        // chunk has no entry for the identifier. A parameter with no type counts as the same.
        bool same = false;
        switch (typeOf(parameter, f, i, b, d, s)) {
        case ValueType::kFloat:
            same = parser_.ReadDouble(name, &storedDouble) && float(storedDouble) == f;
            break;
        case ValueType::kInt32: same = parser_.ReadInt32(name, &stored) && stored == i; break;
        case ValueType::kBool: same = parser_.ReadInt32(name, &stored) && stored == (b ? 1 : 0); break;
        case ValueType::kDouble:
            same = parser_.ReadDouble(name, &storedDouble) && float(storedDouble) == float(d);
            break;
        case ValueType::kString: same = parser_.ReadString(name, &storedText) && storedText == s; break;
        case ValueType::kNone: same = true; break;
        }
        // The first parameter that differs decides the answer, and the remaining parameters are
        // not examined.
        if (!same) {
            *equal = 0;
            return AAX_SUCCESS;
        }
    }
    return AAX_SUCCESS;
}
