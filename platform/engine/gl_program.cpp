/*
 * Pairs fragment programs with the uniform values they are drawn with and shares programs by key.
 * A GLProgramState keeps a reference to its program, and the cache keeps one for each entry. A
 * draw takes its values from uniformsForDraw(), which merges stored values and callbacks afresh
 * each time.
 */
#include "platform/engine/gl_program.h"

namespace engine {

GLProgram* GLProgram::create(render::FragmentProgram fragment) {
    auto* program = new GLProgram();
    program->fragment_ = std::move(fragment);
    return autoreleased(program);
}

GLProgram* GLProgram::create(const std::string& name, render::FragmentProgram::Bind bind) {
    return create(render::FragmentProgram{name, std::move(bind), {}});
}

GLProgramState* GLProgramState::create(GLProgram* program) {
    auto* state = new GLProgramState();
    assignRetained(state->program_, program);
    return autoreleased(state);
}

GLProgramState::~GLProgramState() {
    if (program_) program_->release();
}

void GLProgramState::setUniformFloat(const std::string& name, float value) {
    uniforms_.setFloat(name, value);
}

void GLProgramState::setUniformMat3(const std::string& name, const render::Mat3& value) {
    uniforms_.setMat3(name, value);
}

void GLProgramState::setUniformCallback(const std::string& name, UniformCallback callback) {
    // Replacing in place keeps the callback's position, and so the order in which callbacks run.
    for (auto& [existing, stored] : callbacks_) {
        if (existing == name) {
            stored = std::move(callback);
            return;
        }
    }
    callbacks_.emplace_back(name, std::move(callback));
}

render::Uniforms GLProgramState::uniformsForDraw() {
    // Callbacks write into a copy, so their values do not leak into the stored ones. Where two set
    // the same uniform, the later callback has the last word.
    render::Uniforms uniforms = uniforms_;
    for (auto& [name, callback] : callbacks_) {
        if (callback) callback(program_, uniforms);
    }
    return uniforms;
}

GLProgramCache* GLProgramCache::getInstance() {
    static GLProgramCache* instance = new GLProgramCache();
    return instance;
}

GLProgramCache::~GLProgramCache() {
    removeAllPrograms();
}

void GLProgramCache::addGLProgram(GLProgram* program, const std::string& key) {
    // The null test comes first because programs_[key] would otherwise create a null entry, which
    // removeAllPrograms() would then dereference.
    if (program) assignRetained(programs_[key], program);
}

GLProgram* GLProgramCache::getGLProgram(const std::string& key) const {
    auto found = programs_.find(key);
    return found == programs_.end() ? nullptr : found->second;
}

void GLProgramCache::removeAllPrograms() {
    // The map is emptied before the releases, so code triggered by one finds no dying program in
    // the cache. clear() is needed because a moved-from map has unspecified content.
    auto programs = std::move(programs_);
    programs_.clear();
    for (auto& [key, program] : programs) program->release();
}

}  // namespace engine
