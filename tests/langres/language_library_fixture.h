#pragma once
#include <dlfcn.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/com/dispatch.h"

namespace tavex::langres::test {

struct LanguageLibrary {
    const char* path;
    const char* progId;
};

inline const LanguageLibrary kGerman{TAVEX_GERMAN_LIBRARY, "KRB_TAVEXgermanDLL.LanguageRes"};
inline const LanguageLibrary kEnglish{TAVEX_ENGLISH_LIBRARY, "KRB_TAVEXenglishDLL.LanguageRes"};

// The library's factory. Libraries stay loaded for the whole test program, since objects they made
// must never outlive their code.
inline com::CreateObjectFn Factory(const char* path) {
    static std::map<std::string, void*> handles;
    void*& handle = handles[path];
    if (!handle) handle = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        ADD_FAILURE() << "cannot load " << path << ": " << dlerror();
        return nullptr;
    }
    return reinterpret_cast<com::CreateObjectFn>(dlsym(handle, com::kFactorySymbol));
}

inline std::unique_ptr<com::Dispatch> Create(const LanguageLibrary& library, const char* progId = nullptr) {
    com::CreateObjectFn factory = Factory(library.path);
    if (!factory) return nullptr;
    return std::unique_ptr<com::Dispatch>(factory(progId ? progId : library.progId));
}

// The call the plug-in makes: "loadtext" late-bound with one number, the result taken as text.
inline std::string LoadText(com::Dispatch& object, std::int64_t number) {
    return std::get<std::string>(object.Invoke("loadtext", com::InvokeKind::Method, {number}));
}

}  // namespace tavex::langres::test
