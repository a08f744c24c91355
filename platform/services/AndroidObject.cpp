/*
 * Ties a back-end object's lifetime to one shared Handle: copies of an AndroidObject share it, and
 * its destructor hands the id back.
 */
#include "platform/services/AndroidObject.h"

#include "platform/services/AndroidBridgeBackend.h"

namespace engine {

struct AndroidObject::Handle {
    int id;
    std::string className;
    std::weak_ptr<AndroidBridgeBackend> owner;

    Handle(int i, std::string name, std::weak_ptr<AndroidBridgeBackend> o)
        : id(i), className(std::move(name)), owner(std::move(o)) {}
    // A copied Handle would release the same id twice.
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle() {
        // The weak pointer no longer locks once the back end is gone, and the release is then
        // skipped.
        if (const auto backend = owner.lock()) backend->Release(id);
    }
};

AndroidObject::AndroidObject(int id, std::string className, std::weak_ptr<AndroidBridgeBackend> owner) {
    // Id 0 makes no Handle, so a null is never released.
    if (id != 0) handle_ = std::make_shared<const Handle>(id, std::move(className), std::move(owner));
}

int AndroidObject::Id() const { return handle_ ? handle_->id : 0; }

const std::string& AndroidObject::ClassName() const {
    static const std::string none;
    return handle_ ? handle_->className : none;
}

std::string AndroidObject::Describe() const { return IsNull() ? "null" : ClassName() + "#" + std::to_string(Id()); }

}  // namespace engine
