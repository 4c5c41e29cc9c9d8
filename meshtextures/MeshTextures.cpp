/*
 * Finds the texture files a mesh's groups draw with, reads them into one slot per texture list
 * entry, and turns those slots into the view's notes. `read` keeps the reads of one call in `kept`
 * and gives them to the next call, so a file is reread only when its stamp or dynamic flag has
 * changed. `textureNote` and `texturesNotDrawn` only look at the slots `read` returned.
 */
#include "MeshTextures.h"

#include <new>
#include <string>
#include <utility>

#include "TextureFolders.h"
#include "TextureLimits.h"
#include "TextureReader.h"

namespace {

// The largest texture file read: a side of 8192 texels at 4 bytes each, with its mip levels
// and the headers; anything larger cannot be a texture the simulator reads.
constexpr std::uint64_t largestFile = std::uint64_t{kMaxTextureSide} * kMaxTextureSide * 4 * 4 / 3 + 4096;

bool named(const MeshTexture& t) { return !t.name.empty() && t.name != "0"; }

}  // namespace

std::vector<bool> texturesUsed(const MeshModel& model) {
    std::vector<bool> used(model.textures.size(), false);
    for (const MeshGroup& g : model.groups)
        if (g.texture >= 1 && static_cast<std::size_t>(g.texture) <= used.size()) used[static_cast<std::size_t>(g.texture) - 1] = true;
    return used;
}

std::vector<TextureSlot> MeshTextures::read(const std::string& meshPath, const MeshModel& model, const TextureFiles& files) {
    std::vector<TextureSlot> slots(model.textures.size());
    const auto folder = simulatorFolderOf(meshPath);
    // Without a simulator folder, every slot stays empty with no problem, and the textures kept
    // from earlier calls are dropped.
    if (!folder) {
        kept.clear();
        return slots;
    }
    const std::vector<bool> used = texturesUsed(model);
    // This call's results, by path. A later entry that names the same file with the same dynamic
    // flag shares the earlier slot and is not read again.
    std::map<std::string, Kept> keep;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const MeshTexture& entry = model.textures[i];
        if (!used[i] || !named(entry)) continue;
        const auto path = textureFileOf(*folder, entry.name, files);
        FileStamp stamp;
        if (!path || !files.stamp(*path, stamp)) {
            slots[i].problem = "not found";
            continue;
        }
        slots[i].path = *path;
        const auto again = keep.find(*path);
        if (again != keep.end() && again->second.dynamic == entry.dynamic) {
            slots[i] = again->second.slot;
            continue;
        }
        const auto before = kept.find(*path);
        // The dynamic flag changes the flag passed to `readTexture`, so an entry that differs in
        // it rereads the file.
        if (before != kept.end() && before->second.stamp == stamp && before->second.dynamic == entry.dynamic) {
            slots[i] = before->second.slot;
        } else {
            try {
                std::vector<std::uint8_t> bytes;
                // With a side of 8192, the limit works out as 8192·8192·4·4/3 + 4096 = 357918037
                // bytes. The stamp is checked first, so a larger file is never opened.
                if (stamp.size > largestFile) {
                    slots[i].problem = "file of " + std::to_string(stamp.size) + " bytes is larger than any texture";
                } else if (!files.read(*path, largestFile, bytes)) {
                    slots[i].problem = "could not be read";
                } else {
                    TextureReadResult result = readTexture(bytes.data(), bytes.size(), entry.dynamic ? TextureFlag::D : TextureFlag::None);
                    if (result.ok()) slots[i].texture = std::make_shared<const Texture>(std::move(result.texture));
                    else slots[i].problem = result.reason;
                }
            } catch (const std::bad_alloc&) {
                slots[i].problem = "not enough memory";
            }
        }
        // Failed reads are kept as well. An unchanged file that could not be decoded is not tried
        // again until its stamp changes.
        keep[*path] = {stamp, entry.dynamic, slots[i]};
    }
    kept = std::move(keep);
    return slots;
}

std::string textureNote(const TextureSlot& slot) {
    if (slot.texture) return slot.path;
    return slot.problem.empty() ? std::string() : "not drawn: " + slot.problem;
}

std::string texturesNotDrawn(const std::string& meshPath, const MeshModel& model, const std::vector<TextureSlot>& slots) {
    const std::vector<bool> used = texturesUsed(model);
    std::size_t wanted = 0, missing = 0;
    std::string first;
    for (std::size_t i = 0; i < model.textures.size(); ++i) {
        if (!used[i] || !named(model.textures[i])) continue;
        ++wanted;
        if (i < slots.size() && slots[i].texture) continue;
        // Only the first missing entry is named. A slot index past the end of `slots` reads as
        // "not read".
        if (++missing == 1) first = model.textures[i].name + " " + (i < slots.size() ? slots[i].problem : "not read");
    }
    if (wanted == 0) return {};
    // Checked after counting, so a mesh that uses no named texture gets empty text even outside a
    // Meshes folder.
    if (!simulatorFolderOf(meshPath)) return "saved outside a Meshes folder: no textures";
    if (missing == 0) return {};
    return std::to_string(missing) + " of " + std::to_string(wanted) + (wanted == 1 ? " texture" : " textures") +
           " not drawn: " + first;
}
