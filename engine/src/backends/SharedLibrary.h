// A platform library opened when a backend first needs it rather than when
// the process starts: what it drags in (tens of libraries of its own, their
// constructors) then costs nothing before the game's first frame, and a
// machine without it loses only that backend. Opened once, never closed
// (libraries that start threads or register handlers do not unload safely).
#pragma once

#include <dlfcn.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace pel::backends {

class SharedLibrary {
public:
    // RTLD_LOCAL: its symbols stay out of the process's namespace.
    explicit SharedLibrary(const std::string& name) : name_(name) {
        handle_ = dlopen(name.c_str(), RTLD_LAZY | RTLD_LOCAL);
        if (!handle_) {
            const char* why = dlerror();
            error_ = name + " does not load (" + (why ? why : "no reason given") + ")";
        }
    }
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    bool loaded() const { return handle_ != nullptr && error_.empty(); }
    // Why it is not usable: it did not load, or lacks a function asked for.
    const std::string& error() const { return error_; }

    // Sets `fn` to the library's function `symbol`; a missing one makes the
    // library unusable (error() names it).
    template <typename Fn>
    void bind(Fn*& fn, const char* symbol) {
        fn = nullptr;
        if (!handle_) return;
        fn = reinterpret_cast<Fn*>(dlsym(handle_, symbol));
        if (!fn && error_.empty()) error_ = name_ + " has no " + symbol;
    }

private:
    std::string name_;
    void* handle_ = nullptr;
    std::string error_;
};

// The `Loaded` of that library name (a type made from the name that opens
// the library and binds its functions), made once per process by whichever
// thread asks first; a thread asking while it is made waits for it.
template <typename Loaded>
const Loaded& loadOnce(const std::string& name) {
    static std::mutex mutex;
    static auto* made = new std::map<std::string, std::unique_ptr<Loaded>>;  // never unloaded
    std::lock_guard<std::mutex> lock(mutex);
    std::unique_ptr<Loaded>& l = (*made)[name];
    if (!l) l = std::make_unique<Loaded>(name);
    return *l;
}

}  // namespace pel::backends
