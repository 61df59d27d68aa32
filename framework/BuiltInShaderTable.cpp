/*
 * Fills the table by copying each built-in source's stage texts under its name.
 */
#include "BuiltInShaderTable.h"

#include "BuiltInShaderSources.h"

BuiltInShaderTable::BuiltInShaderTable()
{
    for (const BuiltInShaderSource& source : makeBuiltInShaderSources())
        shaders[source.name] = {source.vertex, source.fragment};
}
