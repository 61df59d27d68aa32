/*
 * Lists the writable static-storage objects in a library or object file by running nm and parsing
 * its System V table. definedObjects single-quotes both arguments for the shell, reads all of nm's
 * output and error text through popen, and turns a failed run into a test failure with no result.
 * Each "Symbols from" header then sets the object file for the symbol lines after it; those lines
 * are split into seven fields and kept only for OBJECT or TLS symbols in writable, non-toolchain
 * entries, with names passed through normalisedSymbolName.
 */
#include "DefinedObjects.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <sstream>

namespace {

bool startsWith(const std::string& text, const std::string& prefix)
{
    // A text shorter than the prefix compares unequal, so it gives false.
    return text.compare(0, prefix.size(), prefix) == 0;
}

std::string trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return "";
    // Strips spaces only, not tabs: "  ab " gives first 2 and last 3, so substr(2, 2) is "ab".
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string quotedForShell(const std::string& text)
{
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

bool isWritableSection(const std::string& section)
{
    // Checked first, since the ".data" prefix below would otherwise accept this section.
    if (startsWith(section, ".data.rel.ro"))
        return false;
    for (const char* prefix : {".bss", ".data", ".tbss", ".tdata"}) {
        if (startsWith(section, prefix))
            return true;
    }
    return false;
}

// Objects that every user of the language and its library gets (exception
// handling's references, iostream's initialiser, the library templates' own
// statics), and AddressSanitizer's one-definition marker beside each global;
// none of them the program's state.
bool isToolchainObject(const std::string& name)
{
    for (const char* prefix : {"DW.ref.", "std::", "__gnu_cxx::", "__odr_asan."}) {
        if (startsWith(name, prefix))
            return true;
    }
    return false;
}

// "Symbols from lib.a[Member.cpp.o]:" or "Symbols from path/Member.cpp.o:".
std::string objectFileOf(const std::string& header)
{
    const auto open = header.find('[');
    if (open != std::string::npos)
        return header.substr(open + 1, header.rfind(']') - open - 1);
    std::string path = header.substr(std::string("Symbols from ").size());
    if (!path.empty() && path.back() == ':')
        path.pop_back();
    // With no '/' in the path, npos + 1 wraps to 0 and the whole path is kept.
    return path.substr(path.find_last_of('/') + 1);
}

// One line of nm's System V format: name|value|class|type|size|line|section.
// Split from the right, since only the name can hold a '|' (operator|).
bool splitSymbolLine(const std::string& line, std::array<std::string, 7>& fields)
{
    std::string rest = line;
    // Fields 6 down to 1 are cut at the last bar each time; a line with fewer than six bars, such
    // as a blank or title line, gives false and is skipped.
    for (int i = 6; i > 0; --i) {
        const auto bar = rest.rfind('|');
        if (bar == std::string::npos)
            return false;
        fields[static_cast<std::size_t>(i)] = trimmed(rest.substr(bar + 1));
        rest = rest.substr(0, bar);
    }
    fields[0] = trimmed(rest);
    return true;
}

} // namespace

std::string normalisedSymbolName(const std::string& demangled)
{
    static const std::string anonymous = "(anonymous namespace)";
    static const std::string abiTag = "[abi:";
    std::string name;
    for (std::size_t i = 0; i < demangled.size();) {
        // Tested before the '(' case so this group is copied rather than reduced to "()"; angle
        // brackets are never collapsed.
        if (demangled.compare(i, anonymous.size(), anonymous) == 0) {
            name += anonymous;
            i += anonymous.size();
        } else if (demangled[i] == '(') {
            // Counts depth up to the matching ')', so "f(int (*)(char))::x" gives "f()::x"; an
            // unbalanced group runs to the end of the text.
            int depth = 0;
            do {
                depth += demangled[i] == '(' ? 1 : demangled[i] == ')' ? -1 : 0;
                ++i;
            } while (i < demangled.size() && depth > 0);
            name += "()";
        } else if (demangled.compare(i, abiTag.size(), abiTag) == 0) {
            i = demangled.find(']', i) + 1;
        } else {
            name += demangled[i++];
        }
    }
    return name;
}

std::vector<DefinedObject> definedObjects(const std::string& nm, const std::string& path)
{
    // 2>&1 sends nm's error text into the output, so the failure message below can show it.
    const std::string command = quotedForShell(nm) + " --defined-only --demangle --format=sysv " +
                                quotedForShell(path) + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        ADD_FAILURE() << "cannot run " << command;
        return {};
    }
    std::string output;
    std::array<char, 4096> buffer;
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe))
        output.append(buffer.data(), n);
    // pclose gives the command's wait status; any nonzero exit of nm or of the shell counts as a
    // failure.
    const int status = pclose(pipe);
    if (status != 0) {
        ADD_FAILURE() << command << " failed:\n" << output;
        return {};
    }

    std::vector<DefinedObject> objects;
    std::string objectFile;
    std::istringstream lines(output);
    // Symbol lines before any header get an empty objectFile.
    for (std::string line; std::getline(lines, line);) {
        if (startsWith(line, "Symbols from ")) {
            objectFile = objectFileOf(line);
            continue;
        }
        std::array<std::string, 7> fields;
        if (!splitSymbolLine(line, fields))
            continue;
        const std::string& type = fields[3];
        // fields[3] is the type, fields[6] the section and fields[0] the demangled name, tested
        // before it is normalised.
        if ((type != "OBJECT" && type != "TLS") || !isWritableSection(fields[6]) || isToolchainObject(fields[0]))
            continue;
        objects.push_back({objectFile, normalisedSymbolName(fields[0])});
    }
    return objects;
}
