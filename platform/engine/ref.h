#pragma once

#include <vector>

namespace engine {

// Intrusive reference count. Objects start with one reference held by their creator;
// autorelease() hands that reference to the pool, which drops it at the end of the frame.
class Ref {
  public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    // Deletes the object when the last reference goes.
    void release();
    Ref* autorelease();
    unsigned getReferenceCount() const { return referenceCount_; }

  protected:
    Ref() = default;

  private:
    unsigned referenceCount_ = 1;
};

// The objects whose creators gave their reference away this frame. Drained by the director
// once per frame (after actions and scene switches) and by the engine reset.
class AutoreleasePool {
  public:
    static AutoreleasePool& getInstance();

    void addObject(Ref* object);
    // Releases every pooled object; objects pooled while draining are released too.
    void clear();
    bool contains(const Ref* object) const;
    std::size_t size() const { return objects_.size(); }

  private:
    std::vector<Ref*> objects_;
};

// Hands a new object's first reference to the autorelease pool, as every create() does.
template <typename T>
T* autoreleased(T* object) {
    object->autorelease();
    return object;
}

// The body of a create() whose init can fail: runs init(made) and autoreleases the object
// when it succeeds; deletes it and yields nullptr when it fails (or when made is null).
template <typename T, typename Init>
T* makeAutoreleased(T* made, Init&& init) {
    if (made && init(made)) return autoreleased(made);
    delete made;
    return nullptr;
}

// Replaces *slot by value, retaining the new and releasing the old object.
template <typename T>
void assignRetained(T*& slot, T* value) {
    if (value) value->retain();
    if (slot) slot->release();
    slot = value;
}

}  // namespace engine
