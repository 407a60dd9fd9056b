// Building the tiled navigation mesh with Recast and keeping it with DetourTileCache.
//
// The triangles are rasterised tile by tile into height-field layers (one layer per walkable
// storey of a tile), which the tile cache keeps; Detour tiles are built from the layers, and a
// box cut marks the layer cells it covers as not walkable and rebuilds only those tiles.
#include <DetourAlloc.h>
#include <DetourCommon.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <list>
#include <mutex>
#include <thread>

#include "engine/navigation_internal.h"

namespace morgla::nav {

namespace {

// The layers hold bytes only; a plain copy is enough.
struct CopyCompressor : dtTileCacheCompressor {
    // A copy needs exactly as many bytes as its input, so the buffer that the tile cache sizes
    // from this just fits.
    int maxCompressedSize(const int bufferSize) override { return bufferSize; }
    dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                      const int maxCompressedSize, int* compressedSize) override {
        // Refuses a target that is too small instead of cutting the layer short, and leaves
        // `*compressedSize` unset.
        if (bufferSize > maxCompressedSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
        std::memcpy(compressed, buffer, bufferSize);
        *compressedSize = bufferSize;
        return DT_SUCCESS;
    }
    dtStatus decompress(const unsigned char* compressed, const int compressedSize, unsigned char* buffer,
                        const int maxBufferSize, int* bufferSize) override {
        if (compressedSize > maxBufferSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
        std::memcpy(buffer, compressed, compressedSize);
        *bufferSize = compressedSize;
        return DT_SUCCESS;
    }
};

// Walkable polygons get the walkable flag; cut-out cells produce no polygons at all.
struct FlagPolygons : dtTileCacheMeshProcess {
    // The tile cache runs this on each Detour tile it builds, also when it rebuilds one after a
    // cut, so the flags are set afresh every time. The walkable area id becomes Detour area 0; the
    // queries choose polygons by flag, not by area.
    void process(dtNavMeshCreateParams* params, unsigned char* areas, unsigned short* flags) override {
        for (int i = 0; i < params->polyCount; ++i) {
            if (areas[i] == DT_TILECACHE_WALKABLE_AREA) {
                areas[i] = 0;
                flags[i] = kWalkableFlag;
            } else {
                flags[i] = 0;
            }
        }
    }
};

// The settings in cells.
struct Cells {
    // `cs` is the cell size on the ground, `ch` the height step; the other values count cells.
    // Height and radius round up and climb rounds down, so that rounding never lets an agent
    // through where its real size would not fit. The defaults give cs 0.1, ch 0.05, height 40,
    // climb 8, radius 5 and border 8.
    float cs = 0, ch = 0;
    int height = 0, climb = 0, radius = 0, border = 0;
    explicit Cells(const NavigationSettings& s) {
        cs = s.cellSize;
        ch = s.cellSize * 0.5f;
        // Recast needs a walkable height of at least 3 cells, so a low agent on a coarse grid is
        // raised to that.
        height = std::max(3, static_cast<int>(std::ceil(s.agentHeight / ch)));
        climb = static_cast<int>(std::floor(s.agentClimb / ch));
        radius = static_cast<int>(std::ceil(s.agentRadius / cs));
        // The strip rasterised around each tile. Erosion by the radius has to see walls just
        // outside the tile, or neighbouring tiles would disagree along their shared edge; 3 more
        // cells are spare.
        border = radius + 3;
    }
};

// Cells per tile side: 4.8 m at the default cell size. The layer header stores widths in bytes, so
// this must stay below 256. It is part of the cache key, so changing it makes new cache entries.
constexpr int kTileSize = 48;

// The smallest power of two not below `v`: 5 gives 8, 8 gives 8, and both 0 and 1 give 1.
unsigned nextPow2(unsigned v) {
    unsigned p = 1;
    while (p < v) p <<= 1;
    return p;
}
// The logarithm rounded down: 8 gives 3, and 0 and 1 give 0. For a power of two it is exact, which
// is how `init` uses it.
unsigned ilog2(unsigned v) {
    unsigned r = 0;
    while (v > 1) {
        v >>= 1;
        ++r;
    }
    return r;
}

// Rasterises the triangles near one tile and appends its layers.
void buildTile(int tx, int tz, const BuiltLayers& layout, const Cells& c, const float* verts, int nverts,
               const std::vector<int>& tris, const std::vector<unsigned char>& areas, float minY, float maxY,
               std::vector<std::vector<unsigned char>>& out) {
    // The tile with its border on both sides: 48 + 2 * 8 = 64 cells at the defaults. The box
    // starts a border before the tile's own corner, so tile 1 begins (48 - 8) * 0.1 = 4 m from the
    // origin.
    const int size = layout.tileSize + 2 * c.border;
    float bmin[3] = {layout.origin[0] + (tx * layout.tileSize - c.border) * c.cs, minY,
                     layout.origin[2] + (tz * layout.tileSize - c.border) * c.cs};
    float bmax[3] = {bmin[0] + size * c.cs, maxY, bmin[2] + size * c.cs};

    // False switches off Recast's logging and timers.
    rcContext ctx(false);
    // All three start out null or freshly allocated, so the frees at the end are right whichever
    // step fails. A failed step just leaves the tile without layers.
    rcHeightfield* hf = rcAllocHeightfield();
    rcCompactHeightfield* chf = nullptr;
    rcHeightfieldLayerSet* lset = nullptr;
    CopyCompressor comp;
    if (hf && rcCreateHeightfield(&ctx, *hf, size, size, bmin, bmax, c.cs, c.ch) &&
        rcRasterizeTriangles(&ctx, verts, nverts, tris.data(), areas.data(), static_cast<int>(areas.size()),
                             *hf, c.climb)) {
        // The order matters. The first filter makes low steps walkable again, the second takes
        // away spans beside a drop higher than the climb, and the third those without headroom.
        // Run after the ledge filter, the first could undo its work.
        rcFilterLowHangingWalkableObstacles(&ctx, c.climb, *hf);
        rcFilterLedgeSpans(&ctx, c.height, c.climb, *hf);
        rcFilterWalkableLowHeightSpans(&ctx, c.height, *hf);
        chf = rcAllocCompactHeightfield();
        lset = rcAllocHeightfieldLayerSet();
        // Erosion takes the agent radius off the walkable area, so that paths can treat the agent
        // as a point. It must come before the split into layers, which drops the border cells.
        if (chf && lset && rcBuildCompactHeightfield(&ctx, c.height, c.climb, *hf, *chf) &&
            rcErodeWalkableArea(&ctx, c.radius, *chf) &&
            rcBuildHeightfieldLayers(&ctx, *chf, c.border, c.height, *lset)) {
            for (int i = 0; i < lset->nlayers; ++i) {
                const rcHeightfieldLayer& layer = lset->layers[i];
                dtTileCacheLayerHeader header{};
                header.magic = DT_TILECACHE_MAGIC;
                header.version = DT_TILECACHE_VERSION;
                header.tx = tx;
                // Detour's tile grid calls its second axis y; here that is the world's z.
                header.ty = tz;
                // Tiles at the same x and z differ only in this index, one for each storey.
                header.tlayer = i;
                dtVcopy(header.bmin, layer.bmin);
                dtVcopy(header.bmax, layer.bmax);
                header.width = static_cast<unsigned char>(layer.width);
                header.height = static_cast<unsigned char>(layer.height);
                header.minx = static_cast<unsigned char>(layer.minx);
                header.maxx = static_cast<unsigned char>(layer.maxx);
                header.miny = static_cast<unsigned char>(layer.miny);
                header.maxy = static_cast<unsigned char>(layer.maxy);
                header.hmin = static_cast<unsigned short>(layer.hmin);
                header.hmax = static_cast<unsigned short>(layer.hmax);
                unsigned char* data = nullptr;
                int dataSize = 0;
                if (dtStatusSucceed(dtBuildTileCacheLayer(&comp, &header, layer.heights, layer.areas,
                                                          layer.cons, &data, &dataSize))) {
                    // The bytes move into a vector that the cache can keep, and Detour's own
                    // buffer goes back through `dtFree`, the match of its allocator.
                    out.emplace_back(data, data + dataSize);
                    dtFree(data);
                }
            }
        }
    }
    rcFreeHeightfieldLayerSet(lset);
    rcFreeCompactHeightfield(chf);
    rcFreeHeightField(hf);
}

// Needs at least one vertex and valid indices; `NavMesh::build` turns empty input away before it
// gets here.
BuiltLayers buildLayers(const std::vector<Vec3>& vertices, const std::vector<int>& indices,
                        const NavigationSettings& s) {
    BuiltLayers out;
    const Cells c(s);
    // Recast reads the vertices as one flat float array, so Vec3 must stay three packed floats.
    const float* verts = &vertices[0].x;
    const int nverts = static_cast<int>(vertices.size());
    const int ntris = static_cast<int>(indices.size() / 3);

    float bmin[3], bmax[3];
    rcCalcBounds(verts, nverts, bmin, bmax);
    int cellsX = 0, cellsZ = 0;
    rcCalcGridSize(bmin, bmax, c.cs, &cellsX, &cellsZ);
    dtVcopy(out.origin, bmin);
    out.tileSize = kTileSize;
    out.cellsX = cellsX;
    out.cellsZ = cellsZ;
    // Rounded up, so that a part tile at the far edge still counts: 100 cells give (100 + 47) / 48
    // = 3 tiles. A span of 0 cells gives no tiles and so no layers.
    out.tilesX = (cellsX + kTileSize - 1) / kTileSize;
    out.tilesZ = (cellsZ + kTileSize - 1) / kTileSize;

    // Walkable triangles: their normal is within the slope of straight up or straight down, so
    // the winding does not matter.
    const float cosSlope = std::cos(s.agentSlope * math::kDeg2Rad);
    // Triangles left at 0 are still rasterised: walls and steep slopes block the way and take up
    // headroom although nobody walks on them.
    std::vector<unsigned char> area(ntris, 0);
    std::vector<std::vector<int>> tileTris(out.tilesX * out.tilesZ);
    const float tileWorld = kTileSize * c.cs;
    // A triangle belongs to every tile whose border it may touch, with one cell to spare for
    // rounding. At the defaults the margin is 0.9 m and a tile 4.8 m: a triangle from 5.0 to 5.5 m
    // goes to tile 0, since (5.0 - 0.9) / 4.8 is below 1, and to tile 1, since (5.5 + 0.9) / 4.8 =
    // 1.33.
    const float margin = (c.border + 1) * c.cs;
    for (int t = 0; t < ntris; ++t) {
        const Vec3& a = vertices[indices[3 * t]];
        const Vec3& b = vertices[indices[3 * t + 1]];
        const Vec3& d = vertices[indices[3 * t + 2]];
        Vec3 n = glm::cross(b - a, d - a);
        float len = glm::length(n);
        // The length test keeps triangles without area from dividing by zero; they stay not
        // walkable. At 45 degrees the normal's vertical share must be at least 0.707.
        if (len > 1e-12f && std::abs(n.y) / len >= cosSlope) area[t] = RC_WALKABLE_AREA;
        float minX = std::min({a.x, b.x, d.x}), maxX = std::max({a.x, b.x, d.x});
        float minZ = std::min({a.z, b.z, d.z}), maxZ = std::max({a.z, b.z, d.z});
        // Clamped to the grid, because the margin reaches past the outermost tiles.
        int x0 = std::max(0, static_cast<int>(std::floor((minX - margin - bmin[0]) / tileWorld)));
        int x1 =
            std::min(out.tilesX - 1, static_cast<int>(std::floor((maxX + margin - bmin[0]) / tileWorld)));
        int z0 = std::max(0, static_cast<int>(std::floor((minZ - margin - bmin[2]) / tileWorld)));
        int z1 =
            std::min(out.tilesZ - 1, static_cast<int>(std::floor((maxZ + margin - bmin[2]) / tileWorld)));
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x) tileTris[x + z * out.tilesX].push_back(t);
    }

    // Tiles are independent: build them on several threads, each into its own slot, and join the
    // slots in tile order so that the result does not depend on the threads.
    std::vector<int> work;
    // Tiles that no triangle comes near are skipped; they could hold no layer.
    for (int i = 0; i < out.tilesX * out.tilesZ; ++i)
        if (!tileTris[i].empty()) work.push_back(i);
    // Sized before the threads start and never resized while they run, so each worker can write to
    // its own slot without a lock.
    std::vector<std::vector<std::vector<unsigned char>>> slots(work.size());
    std::atomic<size_t> next{0};
    auto worker = [&] {
        std::vector<int> tris;
        std::vector<unsigned char> areas;
        // The atomic counter gives each index to exactly one thread, so a slow tile holds up only
        // the thread that builds it.
        for (size_t w = next++; w < work.size(); w = next++) {
            const int tile = work[w];
            tris.clear();
            areas.clear();
            // `tris` and `areas` must stay in step: three indices to one area. The indices still
            // point into the full vertex array, which all threads only read.
            for (int t : tileTris[tile]) {
                tris.insert(tris.end(), {indices[3 * t], indices[3 * t + 1], indices[3 * t + 2]});
                areas.push_back(area[t]);
            }
            // Undoes `x + z * tilesX`: with 3 tiles along x, tile 7 is x 1, z 2.
            buildTile(tile % out.tilesX, tile / out.tilesX, out, c, verts, nverts, tris, areas, bmin[1],
                      bmax[1], slots[w]);
        }
    };
    // `hardware_concurrency` may return 0 when it does not know, hence the minimum of 1. The count
    // never exceeds 8 or the number of tiles. With no tiles at all it is 0, and the call of
    // `worker` below returns at once.
    const size_t threads =
        std::min<size_t>({std::max(1u, std::thread::hardware_concurrency()), 8, work.size()});
    std::vector<std::thread> pool;
    // Starts at 1 because the calling thread works too.
    for (size_t i = 1; i < threads; ++i) pool.emplace_back(worker);
    worker();
    // The slots may be read only after every thread has ended.
    for (auto& t : pool) t.join();
    for (auto& slot : slots)
        for (auto& layer : slot) out.layers.push_back(std::move(layer));
    return out;
}

// ---- The build cache ----------------------------------------------------------------------------
// Layers are kept by a hash of the triangles and settings: in memory for the process, and in files
// for later runs (scenario tests start the game once each).

constexpr uint32_t kCacheMagic = 0x4d4e4156;  // "MNAV"
// Raise this when the file layout or the way layers are built changes. It goes into the key as
// well as the file, so older files are neither looked up nor accepted.
constexpr uint32_t kCacheVersion = 1;

// FNV-1a over `n` bytes, continuing from `h`, so that several blocks can be chained into one hash.
uint64_t fnv(uint64_t h, const void* data, size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 0x100000001b3ull;
    return h;
}

// Hashes the raw bytes in the order given, so the same surface with its triangles in another order
// gets a key of its own. That costs a rebuild but never yields a wrong mesh. A setting that
// affects the layers must be added to `values`, or changing it would bring back stale ones.
uint64_t inputKey(const std::vector<Vec3>& vertices, const std::vector<int>& indices,
                  const NavigationSettings& s) {
    uint64_t h = 0xcbf29ce484222325ull;
    const uint32_t header[2] = {kCacheVersion, static_cast<uint32_t>(kTileSize)};
    h = fnv(h, header, sizeof header);
    const float values[5] = {s.agentRadius, s.agentHeight, s.agentClimb, s.agentSlope, s.cellSize};
    h = fnv(h, values, sizeof values);
    h = fnv(h, vertices.data(), vertices.size() * sizeof(Vec3));
    return fnv(h, indices.data(), indices.size() * sizeof(int));
}

// Keeps the four most recently used builds, newest first, behind a lock. The entries are shared
// and const: a caller can go on using one that has since been pushed out, and nobody may change
// one after `put`.
class MemoryCache {
  public:
    std::shared_ptr<const BuiltLayers> get(uint64_t key) {
        std::lock_guard<std::mutex> lock(mutex_);
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if (it->first == key) {
                // Moves the entry to the front without copying it; `it` stays valid, so it can
                // still be read on the next line.
                entries_.splice(entries_.begin(), entries_, it);
                return it->second;
            }
        return nullptr;
    }
    // Does not look for an entry with the same key; `build` calls it only after `get` has found
    // none.
    void put(uint64_t key, std::shared_ptr<const BuiltLayers> layers) {
        std::lock_guard<std::mutex> lock(mutex_);
        entries_.emplace_front(key, std::move(layers));
        if (entries_.size() > 4) entries_.pop_back();
    }
    void clear() {
        std::lock_guard<std::mutex> lock(mutex_);
        entries_.clear();
    }

  private:
    std::mutex mutex_;
    std::list<std::pair<uint64_t, std::shared_ptr<const BuiltLayers>>> entries_;
};

// One cache for the whole process, created at first use and shared by all engines in it.
MemoryCache& memoryCache() {
    static MemoryCache cache;
    return cache;
}

// An empty path means that no file is kept, and both the reader and the writer stop on it. An
// empty MORGLA_CACHE_DIR ends the search here, while an empty XDG_CACHE_HOME or HOME counts as not
// set.
std::filesystem::path cacheFile(uint64_t key) {
    std::filesystem::path dir;
    if (const char* d = std::getenv("MORGLA_CACHE_DIR")) {
        if (!*d) return {};
        dir = d;
    } else if (const char* x = std::getenv("XDG_CACHE_HOME"); x && *x) {
        dir = std::filesystem::path(x) / "morgla";
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        dir = std::filesystem::path(home) / ".cache" / "morgla";
    } else {
        return {};
    }
    char name[40];
    // The key is padded to 16 hex digits: 0x1f gives navmesh-000000000000001f.bin.
    std::snprintf(name, sizeof name, "navmesh-%016llx.bin", static_cast<unsigned long long>(key));
    return dir / name;
}

// The file: magic, version, key, layout, the layers (each a size and its bytes), then a checksum
// of everything before it.
class Writer {
  public:
    // Stores the value's bytes as they lie in memory, so only plain types belong here and the file
    // follows the machine's byte order.
    template <class T>
    void put(const T& v) {
        bytes(&v, sizeof v);
    }
    void bytes(const void* p, size_t n) {
        const auto* c = static_cast<const unsigned char*>(p);
        data.insert(data.end(), c, c + n);
    }
    std::vector<unsigned char> data;
};

// Reads in the order that Writer wrote. It refers to the caller's bytes, which must outlive it.
class Reader {
  public:
    explicit Reader(const std::vector<unsigned char>& d) : data_(d) {}
    template <class T>
    bool get(T& v) {
        return bytes(&v, sizeof v);
    }
    bool bytes(void* p, size_t n) {
        // Compares with what is left instead of adding to `pos_`, so that a huge `n` cannot
        // overflow. A failed read moves nothing.
        if (n > data_.size() - pos_) return false;
        std::memcpy(p, data_.data() + pos_, n);
        pos_ += n;
        return true;
    }
    size_t pos() const { return pos_; }

  private:
    const std::vector<unsigned char>& data_;
    size_t pos_ = 0;
};

// The order of the fields here must match `readCacheFile` exactly; change both together and raise
// the version.
void writeCacheFile(uint64_t key, const BuiltLayers& l) {
    std::filesystem::path file = cacheFile(key);
    if (file.empty()) return;
    Writer w;
    w.put(kCacheMagic);
    w.put(kCacheVersion);
    w.put(key);
    w.bytes(l.origin, sizeof l.origin);
    for (int v : {l.tileSize, l.tilesX, l.tilesZ, l.cellsX, l.cellsZ}) w.put(v);
    for (const auto* list : {&l.layers, &l.tiles}) {
        w.put(static_cast<uint32_t>(list->size()));
        for (const auto& blob : *list) {
            w.put(static_cast<uint32_t>(blob.size()));
            w.bytes(blob.data(), blob.size());
        }
    }
    // The hash is worked out before `put` appends it, so it covers everything but itself.
    w.put(fnv(0xcbf29ce484222325ull, w.data.data(), w.data.size()));
    // A cache: any failure just leaves the file out. Written aside, then renamed into place.
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    std::filesystem::path tmp = file;
    // The clock value gives each write its own temporary name, so two runs that save the same mesh
    // do not normally share a file.
    tmp += ".tmp" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count());
    {
        std::ofstream out(tmp, std::ios::binary);
        if (!out) return;
        out.write(reinterpret_cast<const char*>(w.data.data()), static_cast<std::streamsize>(w.data.size()));
        // Write errors may show only when the buffer is flushed, so this comes before the check;
        // otherwise a cut-off file could be renamed into place.
        out.flush();
        if (!out) {
            out.close();
            std::filesystem::remove(tmp, ec);
            return;
        }
    }
    // A reader sees either the earlier file or the complete new one, never a half-written one.
    std::filesystem::rename(tmp, file, ec);
    if (ec) std::filesystem::remove(tmp, ec);
}

// Any mismatch gives null, which `build` treats like a file that does not exist: it builds the
// mesh afresh.
std::shared_ptr<const BuiltLayers> readCacheFile(uint64_t key) {
    std::filesystem::path file = cacheFile(key);
    if (file.empty()) return nullptr;
    std::ifstream in(file, std::ios::binary);
    if (!in) return nullptr;
    std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Without this check the subtraction for the checksum's position would wrap around on a very
    // short file.
    if (data.size() < sizeof(uint64_t)) return nullptr;
    uint64_t sum = 0;
    std::memcpy(&sum, data.data() + data.size() - sizeof sum, sizeof sum);
    if (sum != fnv(0xcbf29ce484222325ull, data.data(), data.size() - sizeof sum)) return nullptr;
    Reader r(data);
    uint32_t magic = 0, version = 0, count = 0;
    uint64_t fileKey = 0;
    auto l = std::make_shared<BuiltLayers>();
    // The checks run from left to right, and `count`, read last, is the number of layers.
    if (!r.get(magic) || !r.get(version) || !r.get(fileKey) || magic != kCacheMagic ||
        version != kCacheVersion || fileKey != key || !r.bytes(l->origin, sizeof l->origin) ||
        !r.get(l->tileSize) || !r.get(l->tilesX) || !r.get(l->tilesZ) || !r.get(l->cellsX) ||
        !r.get(l->cellsZ) || !r.get(count))
        return nullptr;
    if (l->tileSize != kTileSize || l->tilesX <= 0 || l->tilesZ <= 0) return nullptr;
    // Each layer takes at least the four bytes of its size, so a count above the file's size
    // cannot be right.
    if (count > data.size()) return nullptr;
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t size = 0;
        // The layer must hold at least a whole header, which is copied out below. Copying also
        // avoids reading the struct from bytes that may not be aligned for it.
        if (!r.get(size) || size < sizeof(dtTileCacheLayerHeader)) return nullptr;
        std::vector<unsigned char> layer(size);
        if (!r.bytes(layer.data(), size)) return nullptr;
        dtTileCacheLayerHeader h;
        std::memcpy(&h, layer.data(), sizeof h);
        // The tile position must lie inside the grid that the file itself states.
        if (h.magic != DT_TILECACHE_MAGIC || h.version != DT_TILECACHE_VERSION || h.tx < 0 ||
            h.tx >= l->tilesX || h.ty < 0 || h.ty >= l->tilesZ)
            return nullptr;
        l->layers.push_back(std::move(layer));
    }
    // The same counter now holds the number of Detour tiles; 0 is fine and makes `init` build them
    // from the layers.
    if (!r.get(count) || count > data.size()) return nullptr;
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t size = 0;
        if (!r.get(size) || size < sizeof(dtMeshHeader)) return nullptr;
        std::vector<unsigned char> tile(size);
        if (!r.bytes(tile.data(), size)) return nullptr;
        dtMeshHeader h;
        std::memcpy(&h, tile.data(), sizeof h);
        if (h.magic != DT_NAVMESH_MAGIC || h.version != DT_NAVMESH_VERSION) return nullptr;
        l->tiles.push_back(std::move(tile));
    }
    // The reader must end exactly at the checksum. This turns away leftover bytes as well as a
    // last blob that ran on into the checksum.
    if (r.pos() != data.size() - sizeof sum) return nullptr;
    return l;
}

}  // namespace

void NavMesh::clearMemoryCache() {
    memoryCache().clear();
}

// What the tile cache calls back into. It keeps plain pointers to these three, so they must live
// at a fixed address for as long as the cache does.
struct NavMesh::Glue {
    dtTileCacheAlloc alloc;
    CopyCompressor compressor;
    FlagPolygons process;
};

// The query points into the mesh, so it goes first. `glue_` is a member and is destroyed only
// after this body, so its allocator is still there when the cache is freed. Null pointers are
// fine, which covers an `init` that stopped halfway.
NavMesh::~NavMesh() {
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(mesh_);
    dtFreeTileCache(cache_);
}

// Looks in memory, then on disk, and only then builds. `info` is filled in even when the result is
// null; for empty input it keeps source None and key 0.
std::unique_ptr<NavMesh> NavMesh::build(const std::vector<Vec3>& vertices, const std::vector<int>& indices,
                                        const NavigationSettings& settings, NavBuildInfo* info) {
    auto started = std::chrono::steady_clock::now();
    NavBuildInfo built;
    std::unique_ptr<NavMesh> m;
    if (indices.size() >= 3 && !vertices.empty()) {
        built.key = inputKey(vertices, indices, settings);
        built.source = NavBuildInfo::Source::Memory;
        std::shared_ptr<const BuiltLayers> layers = memoryCache().get(built.key);
        if (!layers) {
            built.source = NavBuildInfo::Source::Disk;
            layers = readCacheFile(built.key);
            // Kept in memory too, so the next load of this scene need not read the file.
            if (layers) memoryCache().put(built.key, layers);
        }
        if (layers) {
            // The constructor is private, so `make_unique` cannot be used.
            m.reset(new NavMesh());
            if (!m->init(*layers, settings)) m.reset();
        } else {
            built.source = NavBuildInfo::Source::Built;
            auto fresh = std::make_shared<BuiltLayers>(buildLayers(vertices, indices, settings));
            m.reset(new NavMesh());
            if (fresh->layers.empty() || !m->init(*fresh, settings)) {
                m.reset();
            } else {
                // Taken before any cut can be added, so the cached tiles show the whole surface.
                // With them a later load skips building tiles from layers. `fresh` must not change
                // once it has been put in the cache.
                fresh->tiles = m->copyTiles();
                memoryCache().put(built.key, fresh);
                writeCacheFile(built.key, *fresh);
            }
        }
        // Layers can exist without giving a single polygon; callers then get null, as for a scene
        // with nothing walkable.
        if (m && m->polygonCount() == 0) m.reset();
    }
    built.milliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    if (info) *info = built;
    return m;
}

// Runs once on a new object. After false the object may be half set up and is only good for
// destroying.
bool NavMesh::init(const BuiltLayers& layers, const NavigationSettings& s) {
    settings_ = s;
    const Cells c(s);
    glue_ = std::make_unique<Glue>();
    boundsMin_ = {layers.origin[0], layers.origin[2]};
    // Counts whole tiles, so the bounds can reach past the geometry: 100 cells of 0.1 m fill 3
    // tiles, which makes 14.4 m instead of 10.
    boundsMax_ = boundsMin_ + Vec2{layers.tilesX, layers.tilesZ} * (layers.tileSize * c.cs);

    // Each layer becomes at most one Detour tile, so the layer count sets the number of slots. 300
    // layers give 512 slots and 9 tile bits, which leaves 22 - 9 = 13 bits, or 8192 polygons for
    // each tile.
    const unsigned maxTiles = nextPow2(static_cast<unsigned>(layers.layers.size()));
    const unsigned tileBits = ilog2(maxTiles);
    // Polygon references are 32 bits: tile and polygon bits together leave at least 10 for the salt.
    const unsigned polyBits = std::min(16u, 22u - std::min(22u, tileBits));
    // Fewer than 256 polygons to a tile is refused. That happens from 15 tile bits on, so a mesh
    // may have at most 16384 layers.
    if (polyBits < 8) return false;

    dtTileCacheParams tcp{};
    dtVcopy(tcp.orig, layers.origin);
    tcp.cs = c.cs;
    tcp.ch = c.ch;
    tcp.width = layers.tileSize;
    tcp.height = layers.tileSize;
    // These three are in metres, unlike the counts in Cells that the rasteriser takes.
    tcp.walkableHeight = s.agentHeight;
    tcp.walkableRadius = s.agentRadius;
    tcp.walkableClimb = s.agentClimb;
    tcp.maxSimplificationError = 1.3f;
    tcp.maxTiles = static_cast<int>(maxTiles);
    // The most cuts that can exist at once; beyond it `addCut` returns 0.
    tcp.maxObstacles = 256;
    cache_ = dtAllocTileCache();
    if (!cache_ || dtStatusFailed(cache_->init(&tcp, &glue_->alloc, &glue_->compressor, &glue_->process)))
        return false;

    dtNavMeshParams np{};
    dtVcopy(np.orig, layers.origin);
    np.tileWidth = layers.tileSize * c.cs;
    np.tileHeight = layers.tileSize * c.cs;
    np.maxTiles = static_cast<int>(maxTiles);
    np.maxPolys = 1 << polyBits;
    mesh_ = dtAllocNavMesh();
    if (!mesh_ || dtStatusFailed(mesh_->init(&np))) return false;

    for (const auto& blob : layers.layers) {
        // The layers may be shared through the cache, so the mesh gets its own copy. It must come
        // from `dtAlloc`, because the flag passed below lets the tile cache free it. If `addTile`
        // fails, the copy is still ours to free.
        auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<int>(blob.size()), DT_ALLOC_PERM));
        if (!data) return false;
        std::memcpy(data, blob.data(), blob.size());
        if (dtStatusFailed(
                cache_->addTile(data, static_cast<int>(blob.size()), DT_COMPRESSEDTILE_FREE_DATA, nullptr))) {
            dtFree(data);
            return false;
        }
    }
    // Grid positions without layers add nothing.
    if (layers.tiles.empty()) {
        for (int z = 0; z < layers.tilesZ; ++z)
            for (int x = 0; x < layers.tilesX; ++x) cache_->buildNavMeshTilesAt(x, z, mesh_);
    } else {
        // Tiles built before from the same layers: the mesh takes them as they are.
        for (const auto& blob : layers.tiles) {
            auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<int>(blob.size()), DT_ALLOC_PERM));
            if (!data) return false;
            std::memcpy(data, blob.data(), blob.size());
            if (dtStatusFailed(
                    mesh_->addTile(data, static_cast<int>(blob.size()), DT_TILE_FREE_DATA, 0, nullptr))) {
                dtFree(data);
                return false;
            }
        }
    }

    // The query keeps a pointer to the mesh and so comes after it. Cuts change that same mesh in
    // place, so the query need not be set up again. Its 8192 nodes limit how far one search can
    // spread.
    query_ = dtAllocNavMeshQuery();
    if (!query_ || dtStatusFailed(query_->init(mesh_, 8192))) return false;
    filter_.setIncludeFlags(kWalkableFlag);
    filter_.setExcludeFlags(0);
    return true;
}

// Gathers the tiles in slot order. The mesh is read through a const pointer because Detour makes
// only the const `getTile` public. Links between tiles need no care here: `addTile` makes them
// anew.
std::vector<std::vector<unsigned char>> NavMesh::copyTiles() const {
    std::vector<std::vector<unsigned char>> out;
    const dtNavMesh* m = mesh_;
    for (int i = 0; i < m->getMaxTiles(); ++i)
        if (const dtMeshTile* t = m->getTile(i); t && t->header && t->data)
            out.emplace_back(t->data, t->data + t->dataSize);
    return out;
}

// A slot without a header is unused and is skipped.
int NavMesh::polygonCount() const {
    int n = 0;
    const dtNavMesh* m = mesh_;
    for (int i = 0; i < m->getMaxTiles(); ++i)
        if (const dtMeshTile* t = m->getTile(i); t && t->header) n += t->header->polyCount;
    return n;
}

// The tile cache queues at most 64 tiles per pass; a few cuts at a time stay well below that.
constexpr int kRequestsPerPass = 6;

// Only queues the cut; the mesh changes at the next `applyCuts`. The seventh request in a row
// first applies the six that wait. A refused request is not counted.
dtObstacleRef NavMesh::addCut(const Vec3& center, const Vec3& halfExtents, float yRadians) {
    if (pendingRequests_ >= kRequestsPerPass) applyCuts();
    dtObstacleRef ref = 0;
    if (dtStatusFailed(cache_->addBoxObstacle(&center.x, &halfExtents.x, yRadians, &ref))) return 0;
    ++pendingRequests_;
    return ref;
}

// Takes 0 as nothing to do, so the result of a failed `addCut` can be passed in. The surface comes
// back only at the next `applyCuts`, and a removal counts towards the same limit as a new cut.
void NavMesh::removeCut(dtObstacleRef ref) {
    if (!ref) return;
    if (pendingRequests_ >= kRequestsPerPass) applyCuts();
    if (dtStatusSucceed(cache_->removeObstacle(ref))) ++pendingRequests_;
}

// With nothing queued it returns without touching the tile cache, so it is cheap to call often.
// True means that requests were waiting; the tiles are not compared.
bool NavMesh::applyCuts() {
    if (pendingRequests_ == 0) return false;
    pendingRequests_ = 0;
    // Each update rebuilds one tile; the bound only guards against a cache that never settles.
    for (int i = 0; i < 4096; ++i) {
        bool upToDate = false;
        // Stops on an error as well as when no tile is left to rebuild.
        if (dtStatusFailed(cache_->update(0, mesh_, &upToDate)) || upToDate) break;
    }
    return true;
}

}  // namespace morgla::nav
