#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/engine.h"
#include "platform/skeleton/skeleton_animation.h"

// Free helpers every screen uses: sprite and label creation at design positions with the
// FitScale correction, the two button sounds, pulses, a cross-space hit test and small skeleton
// operations. They hold no state.

// Opacity read as state by the touch handlers.
inline constexpr uint8_t ReadyOpacity = 255;
inline constexpr uint8_t MarkedOpacity = 254;
inline constexpr uint8_t DimmedOpacity = 150;

// Action tag of the pulses, so a scene can stop a pulse without stopping its other actions.
inline constexpr int PulseActionTag = 5556;

// A node is hidden by moving it here.
extern const engine::Vec2 ParkedPosition;

// 768 x 1024, sides swapped when the window is wider than high.
engine::Size DesignSize();
// Window size over DesignSize per axis (1 on both under the exact-fit design resolution).
engine::Vec2 FitScale();
float avgFit();

engine::Sprite* createSprite(engine::Node* parent, const std::string& file, float x, float y);
engine::Sprite* createSprite(engine::Node* parent, const std::string& file,
                             const engine::Vec2& point);
engine::Sprite* createSprite(engine::Node* parent, const std::string& file,
                             const engine::Vec2& point, int z);
engine::Sprite* createSprite(engine::Node* parent, const std::string& file, float x, float y,
                             int z);

engine::Label* createLabelSystem(engine::Node* parent, const std::string& text,
                                 const std::string& font, float x, float y, float size,
                                 const engine::Color3B& color, int tag);

void TapSound();
void TapButtonSound();

void TapEffect(engine::Node* node);
void ScaleInOutEffect(engine::Node* node);
void ScaleInOutEffectOnce(engine::Node* node);

bool isObjectIntersect(const engine::Vec2& point, engine::Node* object, engine::Node* space);

float GetAnimationDuration(skeleton::SkeletonAnimation* skeleton, const std::string& name);
void HideSlot(skeleton::SkeletonAnimation* skeleton, const std::string& slot);
void ShowSlot(skeleton::SkeletonAnimation* skeleton, const std::string& slot);
void ShowSlotSubStr(skeleton::SkeletonAnimation* skeleton, const std::string& part);
void PrintAllAnimation(skeleton::SkeletonAnimation* skeleton);
