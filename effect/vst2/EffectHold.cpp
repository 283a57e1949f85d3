/*
 * Counts holds in the effect's holds_ word alongside its closed bit; the hold that drops a closed
 * effect's count from one to zero deletes it.
 */
#include "effect/vst2/EffectHold.h"

#include "effect/vst2/AudioEffect.h"

EffectHold::EffectHold(AudioEffect* effect) : effect_(effect)
{
    if (effect_)
        effect_->holds_.fetch_add(1, std::memory_order_acq_rel);
}

EffectHold::~EffectHold()
{
    if (effect_ && effect_->holds_.fetch_sub(1, std::memory_order_acq_rel) == (AudioEffect::kClosedBit | 1u))
        delete effect_;
}

bool EffectHold::closed() const { return effect_ && effect_->isClosed(); }
