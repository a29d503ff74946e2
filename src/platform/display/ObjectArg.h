#pragma once

#include "platform/base/Ref.h"

namespace lunaveil {

class DisplayObject;

/// A display object as a pointer, a `Ref` or a reference, so that callers pass what they hold. May be null.
/// For parameters only: it keeps nothing alive.
class ObjectArg {
public:
    ObjectArg(DisplayObject* object) : _object(object) {}
    ObjectArg(DisplayObject& object) : _object(&object) {}
    template <class T>
    ObjectArg(const Ref<T>& object) : _object(object.get())
    {
    }

    explicit operator bool() const { return _object; }
    DisplayObject* get() const { return _object; }
    DisplayObject* operator->() const { return _object; }
    DisplayObject& operator*() const { return *_object; }

private:
    DisplayObject* _object;
};

} // namespace lunaveil
