#include "app/SceneFactories.h"
#include "physics/Octtree.h"
#include "physics/PhysxStaticEntity.h"
#include "physics/PhysxSystem.h"
#include "tests/support/CapturedCout.h"

#include <benchmark/benchmark.h>
#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// The game's 60 level-of-detail objects at their places, with their levels and
// shapes but without models, so the draw traversal visits every object and
// draws nothing.
class Garden {
public:
    Garden() : tree(glm::vec3(0.0f), glm::vec3(1000, 100, 1000), 4, 10.0f, 40.0f)
    {
        // Keep the "Init:" entries off the benchmark's report.
        capturedCout([this] {
            for (const glm::vec2& p : treePositions()) {
                add(glm::vec3(p.x, 0, p.y), StaticEntityType::Tree, 3);
            }
            for (const glm::vec2& p : flowerPositions()) {
                add(glm::vec3(p.x, 0, p.y), StaticEntityType::Flower, 3);
            }
            add(glm::vec3(-7, 0, -9.5f), StaticEntityType::GardenHose, 2);
            for (const glm::vec3& p : {glm::vec3(-70, 0, 86), glm::vec3(-70, 0, -86), glm::vec3(-71, 0, -86),
                                       glm::vec3(101, 0, -86)}) {
                add(p, StaticEntityType::Default, 1);
            }
        });
    }

    Octtree tree;

private:
    void add(glm::vec3 position, int type, int levels)
    {
        LODModel model;
        for (int level = 0; level < levels; ++level) {
            auto entity = std::make_shared<PhysxStaticEntity>(world, nullptr, false,
                                                              level == 0 ? type : int(StaticEntityType::Default));
            entity->setGlobalPose(glm::translate(glm::mat4(1.0f), position));
            model.addLod(entity);
        }
        tree.insert(OcttreeNode(model));
    }

    PhysxSystem world;
};

void updateLodAndDraw(benchmark::State& state)
{
    static Garden garden;
    float angle = 0.0f;
    for (auto _ : state) {
        // The bee circles the garden, so the levels keep changing.
        const glm::vec3 bee(60.0f * std::cos(angle), 10.0f, 60.0f * std::sin(angle));
        angle += 0.01f;
        garden.tree.updateLod(bee);
        garden.tree.draw(nullptr, nullptr);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 60);
}

BENCHMARK(updateLodAndDraw);

} // namespace
