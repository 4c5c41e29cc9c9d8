// One frame of the Mesh View at 1024 x 768 in the start view, in plain colours and in the
// simulator's look with its textures, in alternating rounds: prints the median time of each
// and the median of their ratios per round, and the ratio of the fastest frames of all
// rounds. No benchmark library, so that the shipped 32-bit build can be timed under Wine as
// well as the native one; under emulation only the ratio says anything about a real machine.
// Usage: frame_benchmark MESH.msh [ROUNDS]   (the mesh below a Meshes folder, the simulator's
// Textures folder beside that)
//        frame_benchmark MESH.msh --only plain|textured [FRAMES]   draws one look that many
// times and times nothing: for an instruction counter (scripts/bench instructions)
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <chrono>
#endif

#include "FileBytes.h"
#include "FrameBuffer.h"
#include "LocalTextureFiles.h"
#include "MeshModelBuilder.h"
#include "MeshTextures.h"
#include "MeshViewer.h"

namespace {

double seconds() {
#ifdef _WIN32
    LARGE_INTEGER now, frequency;
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
#else
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
#endif
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// The time of one frame, the least of three.
double frameTime(MeshViewer& viewer, FrameBuffer& buffer) {
    double best = 1e30;
    for (int i = 0; i < 3; ++i) {
        const double start = seconds();
        viewer.render(buffer);
        best = std::min(best, seconds() - start);
    }
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: frame_benchmark MESH.msh [ROUNDS] | MESH.msh --only plain|textured [FRAMES]\n");
        return 2;
    }
    const std::string path = argv[1];
    const bool onlyOne = argc > 3 && std::string(argv[2]) == "--only";
    if (onlyOne && std::string(argv[3]) != "plain" && std::string(argv[3]) != "textured") {
        std::fprintf(stderr, "frame_benchmark: --only plain or --only textured, not %s\n", argv[3]);
        return 2;
    }
    const int rounds = onlyOne ? 0 : argc > 2 ? std::max(1, std::atoi(argv[2])) : 10;
    std::string text;
    if (!readFileBytes(path, text)) {
        std::fprintf(stderr, "frame_benchmark: cannot read %s\n", path.c_str());
        return 1;
    }
    MeshModel model = buildMeshModel(text);
    MeshTextures textures;
    const std::vector<TextureSlot> slots = textures.read(path, model, LocalTextureFiles());
    TextureSet set;
    int drawn = 0;
    for (const TextureSlot& slot : slots) {
        set.push_back(slot.texture.get());
        drawn += slot.texture != nullptr;
    }
    MeshViewer viewer;
    viewer.show(model);
    viewer.setTextures(set, "");
    viewer.resize(1024, 768);
    FrameBuffer buffer;
    buffer.resize(1024, 768);

    if (onlyOne) {
        const bool textures = std::string(argv[3]) == "textured";
        if (!textures) viewer.command(MeshViewer::Command::Textures);  // on at the start
        const int frames = argc > 4 ? std::max(1, std::atoi(argv[4])) : 4;
        for (int i = 0; i < frames; ++i) viewer.render(buffer);
        std::printf("%s: %d of %zu textures, %d frames %s\n", path.c_str(), drawn, slots.size(), frames,
                    textures ? "textured" : "in plain colours");
        return 0;
    }

    // Textures are on at the start; each round times both looks, in turn first.
    std::vector<double> plain, textured, ratio;
    bool texturesOn = true;
    for (int round = 0; round < rounds; ++round) {
        double t[2];
        for (int look = 0; look < 2; ++look) {
            const bool wantTextures = (look == 0) == (round % 2 == 0);
            if (wantTextures != texturesOn) {
                viewer.command(MeshViewer::Command::Textures);
                texturesOn = wantTextures;
            }
            t[wantTextures] = frameTime(viewer, buffer);
        }
        plain.push_back(t[0] * 1000);
        textured.push_back(t[1] * 1000);
        ratio.push_back(t[1] / t[0]);
    }
    std::printf("%s: %d of %zu textures drawn, %d rounds\n", path.c_str(), drawn, slots.size(), rounds);
    std::printf("frame, plain colours: %.2f ms\nframe, textured:      %.2f ms\ntextured / plain:     %.2f (%.2f to %.2f)\n",
                median(plain), median(textured), median(ratio), *std::min_element(ratio.begin(), ratio.end()),
                *std::max_element(ratio.begin(), ratio.end()));
    // On a shared machine the neighbours slow some rounds down, the textured frame more than
    // the plain one: the fastest frames of all rounds show the cost without them.
    const double fastestPlain = *std::min_element(plain.begin(), plain.end());
    const double fastestTextured = *std::min_element(textured.begin(), textured.end());
    std::printf("fastest of all rounds: %.2f ms plain, %.2f ms textured, %.2f\n", fastestPlain, fastestTextured,
                fastestTextured / fastestPlain);
    return 0;
}
