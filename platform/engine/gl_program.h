#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/engine/ref.h"
#include "platform/render/program.h"

namespace engine {

// A drawing program: the standard sprite vertex stage (positions, texture coordinates and colours
// already transformed) with a fragment stage written as a C++ function.
class GLProgram : public Ref {
  public:
    static GLProgram* create(render::FragmentProgram fragment);
    static GLProgram* create(const std::string& name, render::FragmentProgram::Bind bind);

    const render::FragmentProgram& getFragmentProgram() const { return fragment_; }
    const std::string& getName() const { return fragment_.name; }

  private:
    GLProgram() = default;

    render::FragmentProgram fragment_;
};

// The uniform values one node draws a program with. Callbacks run at every draw of the node,
// after the stored values are set, and may set further values (e.g. a matrix kept elsewhere).
class GLProgramState : public Ref {
  public:
    using UniformCallback = std::function<void(GLProgram*, render::Uniforms&)>;

    static GLProgramState* create(GLProgram* program);
    ~GLProgramState() override;

    GLProgram* getGLProgram() const { return program_; }

    void setUniformFloat(const std::string& name, float value);
    // The nine values column by column, as a GL 3 x 3 matrix uniform without transposition.
    void setUniformMat3(const std::string& name, const render::Mat3& value);
    // Replaces an earlier callback of the same name.
    void setUniformCallback(const std::string& name, UniformCallback callback);

    // The stored values (not the callbacks').
    const render::Uniforms& getUniforms() const { return uniforms_; }
    // What a draw uses: the stored values, then every callback applied.
    render::Uniforms uniformsForDraw();

  private:
    GLProgramState() = default;

    GLProgram* program_ = nullptr;
    render::Uniforms uniforms_;
    std::vector<std::pair<std::string, UniformCallback>> callbacks_;
};

// Programs by name, created once and shared.
class GLProgramCache {
  public:
    static GLProgramCache* getInstance();
    ~GLProgramCache();

    void addGLProgram(GLProgram* program, const std::string& key);
    // nullptr when absent.
    GLProgram* getGLProgram(const std::string& key) const;
    void removeAllPrograms();

  private:
    GLProgramCache() = default;

    std::unordered_map<std::string, GLProgram*> programs_;
};

}  // namespace engine
