#pragma once

// The easing curves as plain functions of progress t. Every curve gives exactly 0 at t = 0 and
// exactly 1 at t = 1; back and elastic curves leave [0, 1] in between.
namespace engine::ease {

float in(float t, float rate);
float out(float t, float rate);
float inOut(float t, float rate);

float backIn(float t);
float backOut(float t);
float backInOut(float t);

// A period of 0 or less falls back to the usual 0.3 (0.45 for in-out).
float elasticIn(float t, float period);
float elasticOut(float t, float period);
float elasticInOut(float t, float period);

float bounceIn(float t);
float bounceOut(float t);
float bounceInOut(float t);

float sineIn(float t);
float sineOut(float t);
float sineInOut(float t);

float exponentialIn(float t);
float exponentialOut(float t);
float exponentialInOut(float t);

}  // namespace engine::ease
