// The real effect, "Qor Kalvenor.dll", driven as a VST 2 host renders with it: the settings first, then suspend,
// sample rate, block size and resume, then the blocks. What an instance gives must equal what this gives.
#pragma once

#include "rtas/bridge/CPluginWrapper.h"

#include "interfaces/vst2/Opcodes.h"
#include "platform/Library.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

class DirectEffect
{
public:
    DirectEffect()
    {
        EXPECT_TRUE(library_.openByName(kEffectLibraryName)) << library_.error();
        auto entry = reinterpret_cast<EffectRecord* (*)(HostCallback)>(library_.symbol("main"));
        EXPECT_NE(entry, nullptr);
        record_ = entry != nullptr ? entry(&Host) : nullptr;
        EXPECT_NE(record_, nullptr);
        dispatch(effOpen, 0, 0, nullptr, 0.0f);
    }
    ~DirectEffect() { dispatch(effClose, 0, 0, nullptr, 0.0f); }
    DirectEffect(const DirectEffect&) = delete;
    DirectEffect& operator=(const DirectEffect&) = delete;

    bool loaded() const { return record_ != nullptr; }
    intptr_t vendorVersion() { return dispatch(effGetVendorVersion, 0, 0, nullptr, 0.0f); }
    void setParameter(int index, float value)
    {
        if (record_ != nullptr)
            record_->setParameter(record_, index, value);
    }
    void setChunk(const std::vector<uint8_t>& chunk)
    {
        dispatch(effSetChunk, 0, intptr_t(chunk.size()), const_cast<uint8_t*>(chunk.data()), 0.0f);
    }
    void start(float sampleRate, int blockSize)
    {
        dispatch(effMainsChanged, 0, 0, nullptr, 0.0f);
        dispatch(effSetSampleRate, 0, 0, nullptr, sampleRate);
        dispatch(effSetBlockSize, 0, blockSize, nullptr, 0.0f);
        dispatch(effMainsChanged, 0, 1, nullptr, 0.0f);
    }
    // One block of two channels, the side-chain rows silent.
    void process(float* left, float* right, float* outLeft, float* outRight, int count)
    {
        key_.assign(size_t(count), 0.0f);
        float* inputs[kWrapperInputRows] = {left, right, key_.data(), key_.data()};
        float* outputs[kWrapperOutputRows] = {outLeft, outRight};
        if (record_ != nullptr)
            record_->processReplacing(record_, inputs, outputs, count);
    }

private:
    // The effect asks for its host's version before it makes itself.
    static intptr_t Host(EffectRecord*, int32_t opcode, int32_t, intptr_t, void*, float)
    {
        return opcode == audioMasterVersion ? 2 : 0;
    }
    intptr_t dispatch(int32_t opcode, int32_t index, intptr_t value, void* pointer, float option)
    {
        return record_ != nullptr ? record_->dispatcher(record_, opcode, index, value, pointer, option) : 0;
    }

    platform::Library library_;
    EffectRecord* record_ = nullptr;
    std::vector<float> key_;
};
