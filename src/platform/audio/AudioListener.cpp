/*
 * Registers this listener with the world's Audio on enable and withdraws it on disable, if there
 * is one.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/Audio.h"

namespace engine {

void AudioListener::onEnable() {
  if (Audio* audio = world().subsystem<Audio>()) audio->listenerEnabled(*this);
}

void AudioListener::onDisable() {
  if (Audio* audio = world().subsystem<Audio>()) audio->listenerDisabled(*this);
}

}  // namespace engine
