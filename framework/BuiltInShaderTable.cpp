#include "BuiltInShaderTable.h"

#include "BuiltInShaderSources.h"
#include "ProcessWideRanks.h"

const BuiltInShaderTable builtInShaderTable __attribute__((init_priority(frameworkRank::builtInShaderTable)));

BuiltInShaderTable::BuiltInShaderTable()
{
    for (const BuiltInShaderSource& source : makeBuiltInShaderSources())
        shaders[source.name] = {source.vertex, source.fragment};
}
