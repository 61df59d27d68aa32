#include "BuiltInShaderTable.h"

#include "BuiltInShaderSources.h"
#include "ProcessWideOrder.h"

const BuiltInShaderTable builtInShaderTable PROCESS_WIDE(BuiltInShaderTable);

BuiltInShaderTable::BuiltInShaderTable()
{
    for (const BuiltInShaderSource& source : makeBuiltInShaderSources())
        shaders[source.name] = {source.vertex, source.fragment};
}
