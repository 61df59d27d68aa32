#pragma once

#include <string>
#include <vector>

// The objects with static storage that a static library or an object file
// defines in writable memory, read from its symbol table with nm: namespace
// scope and class statics, function-local statics and thread-local objects
// (.bss, .data and .tbss/.tdata sections, relocated read-only data excluded).
// Left out are what the compiler and the standard library add to every object
// that uses them: exception-handling references, the standard library's own
// objects and AddressSanitizer's markers.
struct DefinedObject {
    std::string objectFile;  // the archive member or object file, e.g. "Input.cpp.o"
    std::string name;        // see normalisedSymbolName
};

// Runs `nm` on `path`; an nm that fails is a test failure, and gives no objects.
std::vector<DefinedObject> definedObjects(const std::string& nm, const std::string& path);

// A demangled name as the tests write it: parameter lists reduced to "()" and
// ABI tags dropped, so "spawnTrees(unsigned int, std::shared_ptr<BaseMaterial>,
// PhysxSystem)::treeModelPaths" is "spawnTrees()::treeModelPaths" and
// "defaultVertexShaderSource[abi:cxx11]" is "defaultVertexShaderSource".
// "(anonymous namespace)" stays as it is.
std::string normalisedSymbolName(const std::string& demangled);
