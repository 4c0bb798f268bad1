/*
 * Holds the fixed tables of two star shapes and answers which line, if there is one, joins two of
 * their stars. Star and line numbers run from 1 while the arrays run from 0, and lineBetween adds
 * the one back. A line's number also ends the name of its picture, so a line table's order and the
 * picture files have to change together.
 */
#include "levels/outdoor/dot_connect_shapes.h"

#include <array>

namespace {

using Line = DotConnectShape::Line;

constexpr engine::Vec2 FirstStars[] = {{106.81f, 337.67f}, {51.81f, 267.67f},  {129.47f, 207.38f},
                                       {211.21f, 252.4f},  {311.21f, 217.38f}, {401.81f, 287.67f},
                                       {306.81f, 367.67f}, {19.47f, 199.75f},  {140.59f, 144.75f},
                                       {220.59f, 99.75f},  {290.59f, 154.75f}, {420.59f, 219.75f},
                                       {385.59f, 69.75f},  {140.59f, 25.75f},  {61.81f, 59.75f},
                                       {19.47f, 149.75f},  {300.59f, -10.25f}, {420.59f, 174.75f}};

// The pairs name stars from 1, so {3, 9} joins FirstStars[2] to FirstStars[8]. It stands seventh,
// so its picture is First_shape_dot_connect_7.png.
constexpr Line FirstLines[] = {{1, 2},   {2, 3},  {3, 4},   {4, 5},   {5, 6},   {6, 7},
                               {3, 9},   {8, 9},  {9, 16},  {9, 15},  {9, 14},  {9, 10},
                               {10, 11}, {5, 11}, {11, 17}, {11, 13}, {11, 18}, {11, 12}};

constexpr engine::Vec2 SecondStars[] = {{12.81f, 259.41f},  {102.81f, 257.41f}, {232.81f, 344.41f},
                                        {82.81f, 299.41f},  {47.81f, 221.41f},  {112.81f, 124.41f},
                                        {132.81f, 79.41f},  {130.8f, 224.41f},  {187.81f, 229.41f},
                                        {162.81f, 159.41f}, {222.81f, 144.41f}, {317.81f, 124.41f},
                                        {377.81f, 124.41f}, {432.81f, 184.41f}, {222.81f, 52.41f},
                                        {337.81f, 389.41f}, {387.81f, 224.41f}, {182.81f, 102.41f},
                                        {322.81f, 9.41f},   {272.81f, 24.41f},  {317.81f, 74.41f}};

constexpr Line SecondLines[] = {{1, 5},   {2, 5},   {2, 4},   {2, 3},   {3, 17},  {14, 17},
                                {14, 16}, {5, 6},   {6, 8},   {2, 8},   {8, 9},   {9, 10},
                                {7, 10},  {10, 11}, {11, 18}, {15, 18}, {11, 12}, {12, 21},
                                {20, 21}, {12, 13}, {13, 19}, {13, 17}};

// The spans only point at the tables above, which have static storage and so outlive them.
const std::array<DotConnectShape, 2> Shapes = {{
    {"OV_Board_2_Line.png", {249.19f, 770.77f}, "First_shape_dot_connect_", FirstStars, FirstLines},
    {"OV_Board_3_Line.png", {515.74f, 335.29f}, "Sec_shape_dot_connect_", SecondStars, SecondLines},
}};

}  // namespace

// A linear search in which the first match wins. In the first shape (9, 3) matches {3, 9} at index
// 6 and gives 7.
int DotConnectShape::lineBetween(int a, int b) const {
    for (size_t n = 0; n < lines.size(); ++n) {
        const Line& line = lines[n];
        if ((line.from == a && line.to == b) || (line.from == b && line.to == a)) {
            return static_cast<int>(n) + 1;
        }
    }
    return 0;
}

const DotConnectShape& dotConnectShape(int index) {
    // The index must be 0 or 1, as operator[] does no range check of its own.
    return Shapes[static_cast<size_t>(index)];
}
