#include "platform/render/program.h"

#include <algorithm>

namespace render {

namespace {
// `List` is deduced const or not, so the iterator matches the caller's access.
template <typename List>
auto findNamed(List& list, const std::string& name) {
    return std::find_if(list.begin(), list.end(), [&](const auto& e) { return e.first == name; });
}
template <typename T>
void setNamed(std::vector<std::pair<std::string, T>>& list, const std::string& name, const T& v) {
    auto it = findNamed(list, name);
    if (it != list.end()) {
        it->second = v;
    } else {
        list.emplace_back(name, v);
    }
}
}  // namespace

void Uniforms::setFloat(const std::string& name, float value) {
    setNamed(floats_, name, value);
}

void Uniforms::setMat3(const std::string& name, const Mat3& value) {
    setNamed(matrices_, name, value);
}

float Uniforms::getFloat(const std::string& name) const {
    auto it = findNamed(floats_, name);
    return it == floats_.end() ? 0.0f : it->second;
}

Mat3 Uniforms::getMat3(const std::string& name) const {
    auto it = findNamed(matrices_, name);
    return it == matrices_.end() ? Mat3{} : it->second;
}

bool Uniforms::hasFloat(const std::string& name) const {
    return findNamed(floats_, name) != floats_.end();
}

bool Uniforms::hasMat3(const std::string& name) const {
    return findNamed(matrices_, name) != matrices_.end();
}

}  // namespace render
