// The flipping amount of the challenge.
#include "events/NumbersTween.h"

#include <algorithm>

#include "events/Window.h"
#include "localisation/LocalizationManager.h"
#include "platform/Clock.h"
#include "platform/Node.h"
#include "platform/Random.h"
#include "platform/ui/Text.h"
#include "presentation/AudioManager.h"

namespace coinpath {

// Produces the challenge's changing amount and moves its text. Begin draws a value into nextAmount
// and starts Flipping, which copies nextAmount into amount while the text is invisible, shows it
// falling through its place and then draws again. Only a device with isMyTurn draws; online it
// relays each value before the start signal, and the others run the same routine on what they
// receive. Awake must run first, since it sets the start position, colour and speed that Place and
// Flipping rely on.
int NumbersTween::DrawAmount() { return 5 * Random::Range(16, 25); }

void NumbersTween::Awake() {
  text = GetComponent<ui::Text>();
  startPosition = node()->transform.rect.anchoredPosition;
  if (text) startColor = text->color;
  // Fast enough to cover tweenAmount in half a period: 70 * 2 / 1 = 140 units a second with the
  // defaults. It is computed once here, so a period changed later would no longer match it.
  speed = tweenAmount * 2 / period;
  DrawFirstAmount();
}

void NumbersTween::OnReuse() {
  Place(0, 1, 1);
  DrawFirstAmount();
}

void NumbersTween::DrawFirstAmount() {
  amount = DrawAmount();
  nextAmount = amount;
  ShowAmount();
}

void NumbersTween::ShowAmount() {
  if (!text) return;
  std::string shown = LocalizeNumbers::LocalizeNumber(amount);
  if (text->text != shown) text->text = shown;
}

// Height is measured from startPosition, not from the current position, so repeated flips cannot
// drift.
void NumbersTween::Place(float height, float scale, float alpha) {
  node()->transform.rect.anchoredPosition = {startPosition.x, startPosition.y + height};
  scale_ = scale;
  node()->transform.SetLocalScale({scale, scale, 1});
  if (text) text->color = {startColor.r, startColor.g, startColor.b, std::clamp(alpha, 0.0f, 1.0f) * startColor.a};
}

void NumbersTween::Begin() {
  SetNewAmount();
  flipping_.Stop();
  flipping_ = StartRoutine(Flipping());
  if (isOnline && isMyTurn && window) window->RelayAction("RPC_StartFlipping");
}

void NumbersTween::RPC_StartFlipping() {
  flipping_.Stop();
  flipping_ = StartRoutine(Flipping());
}

void NumbersTween::SetNewAmount() {
  if (!isMyTurn) return;  // the deciding device's values arrive by RPC_ChallengeSetNewAmount
  nextAmount = DrawAmount();
  if (isOnline && window) window->RelayAction("RPC_ChallengeSetNewAmount", {int32_t{nextAmount}});
}

Routine NumbersTween::Flipping() {
  if (!isMyTurn) co_await Wait(0.2);
  const float grow = 0.4f / period;
  for (;;) {
    Place(tweenAmount, 1, 0);
    ShowAmount();
    co_await Wait(1.0);
    // The swap happens at alpha 0, so the old number is never seen changing into the new one.
    amount = nextAmount;
    ShowAmount();
    // Falls into place growing and fading in over half a period...
    float height = tweenAmount, scale = 1;
    for (float t = 0; t < period * 0.5f; t += static_cast<float>(Time::deltaTime())) {
      Place(height, scale, 1 - height / tweenAmount);
      co_await NextFrame();
      height -= speed * static_cast<float>(Time::deltaTime());
      scale += grow * static_cast<float>(Time::deltaTime());
    }
    Place(0, 1.2f, 1);
    PlaySFX(SFXType::ClickExtra);
    co_await Wait(0.25);
    // ...then falls on below it, shrinking and fading out, for the rest of the period.
    height = 0;
    scale = 1.2f;
    for (float t = 0; t < period * 0.5f; t += static_cast<float>(Time::deltaTime())) {
      // Height is negative here: at -35 of 70 the alpha is 0.5.
      Place(height, scale, 1 + height / tweenAmount);
      co_await NextFrame();
      height -= speed * static_cast<float>(Time::deltaTime());
      scale -= grow * static_cast<float>(Time::deltaTime());
    }
    // Drawn before the next hidden second, which leaves a relayed value that long to arrive.
    SetNewAmount();
  }
}

void NumbersTween::Stop() { flipping_.Stop(); }

int NumbersTween::GetMoneyAmount() {
  Place(0, 1.2f, 1);
  return amount;
}

}  // namespace coinpath
