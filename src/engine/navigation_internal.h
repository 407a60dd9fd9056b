// Engine-private: the Recast/Detour side of navigation. A NavMesh is a tiled Detour mesh kept by
// a DetourTileCache, so that box cuts (carving obstacles) rebuild only the tiles they touch.
#pragma once

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/navigation.h"

namespace morgla::nav {

// Every walkable polygon carries this flag (Detour's default filter finds nothing with flags 0).
constexpr unsigned short kWalkableFlag = 1;

// The compressed layers of a built mesh and the layout they were built with: what the build
// cache keeps, and what a NavMesh is made from.
struct BuiltLayers {
    float origin[3] = {0, 0, 0};
    int tileSize = 0;  // cells per tile side
    int tilesX = 0, tilesZ = 0;
    int cellsX = 0, cellsZ = 0;
    std::vector<std::vector<unsigned char>> layers;
    // The Detour tiles built from the layers, in the order the mesh took them (empty until built).
    std::vector<std::vector<unsigned char>> tiles;
};

class NavMesh {
  public:
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;

    // Builds the mesh of world-space triangles (three indices each). Null when nothing is
    // walkable. A build of the same triangles and settings as an earlier one reuses its layers.
    static std::unique_ptr<NavMesh> build(const std::vector<Vec3>& vertices, const std::vector<int>& indices,
                                          const NavigationSettings& settings, NavBuildInfo* info = nullptr);
    static void clearMemoryCache();

    dtNavMesh& mesh() { return *mesh_; }
    const dtNavMesh& mesh() const { return *mesh_; }
    dtNavMeshQuery& query() const { return *query_; }
    const dtQueryFilter& filter() const { return filter_; }
    const NavigationSettings& settings() const { return settings_; }
    int polygonCount() const;
    // The ground-plane bounds of the mesh (x, z).
    Vec2 boundsMin() const { return boundsMin_; }
    Vec2 boundsMax() const { return boundsMax_; }

    // A box cut out of the walkable surface: centre, half extents and turn about +y such that the
    // box's local x axis points along (cos a, 0, -sin a). 0 when the cache has no room.
    dtObstacleRef addCut(const Vec3& center, const Vec3& halfExtents, float yRadians);
    void removeCut(dtObstacleRef ref);
    // Rebuilds the tiles that pending cuts touch. True when any tile changed.
    bool applyCuts();

  private:
    NavMesh() = default;
    bool init(const BuiltLayers& layers, const NavigationSettings& settings);
    std::vector<std::vector<unsigned char>> copyTiles() const;

    struct Glue;
    std::unique_ptr<Glue> glue_;
    dtTileCache* cache_ = nullptr;
    dtNavMesh* mesh_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    dtQueryFilter filter_;
    NavigationSettings settings_;
    Vec2 boundsMin_{0, 0}, boundsMax_{0, 0};
    int pendingRequests_ = 0;
};

}  // namespace morgla::nav
