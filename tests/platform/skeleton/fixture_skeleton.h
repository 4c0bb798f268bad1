#pragma once

// A small skeleton: a root with an arm and a hand, a region, a mesh and an empty slot, and
// animations that key rotation (bezier), translation (stepped), slot attachment and colour,
// deform and draw order.
inline constexpr const char* kFixtureSkeleton = R"({
  "skeleton": {"width": 100, "height": 200},
  "bones": [
    {"name": "root", "x": 10, "y": 20},
    {"name": "arm", "parent": "root", "x": 50, "length": 30},
    {"name": "hand", "parent": "arm", "x": 30}
  ],
  "slots": [
    {"name": "body", "bone": "root", "attachment": "body"},
    {"name": "glass", "bone": "arm", "color": "ff000080", "attachment": "glass", "blend": "additive"},
    {"name": "mouth", "bone": "root"}
  ],
  "skins": {"default": {
    "body": {"body": {"x": 0, "y": 10, "width": 20, "height": 20}},
    "glass": {"glass": {"type": "mesh", "uvs": [0,0, 1,0, 1,1, 0,1], "triangles": [0,1,2, 2,3,0],
                        "vertices": [0,0, 10,0, 10,10, 0,10]}},
    "mouth": {"open": {"width": 4, "height": 4}}
  }},
  "events": {"step": {}},
  "animations": {
    "Idle": {"bones": {"arm": {"rotate": [
      {"time": 0, "angle": 0, "curve": [0.25, 0, 0.75, 1]}, {"time": 1, "angle": 90}]}}},
    "Laughing": {
      "bones": {"root": {"translate": [{"time": 0, "x": 0, "curve": "stepped"}, {"time": 0.5, "x": 10}]}},
      "events": [{"time": 1.5, "name": "step"}]},
    "Lipsing_1": {"slots": {"mouth": {
      "attachment": [{"time": 0, "name": "open"}, {"time": 0.2, "name": null}],
      "color": [{"time": 0, "color": "ffffffff"}, {"time": 0.3, "color": "ffffff00"}]}}},
    "Shuffle": {
      "drawOrder": [{"time": 0, "offsets": [{"slot": "body", "offset": 2}]}],
      "deform": {"default": {"glass": {"glass": [{"time": 0, "offset": 2, "vertices": [5, 0]}]}}}}
  }
})";
