// The thread that reads a mesh's textures: closing the view while it reads does not wait for
// it (the listener may be waiting for its next piece to be taken meanwhile), and the view
// opened again gets its textures all the same.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "MeshModelBuilder.h"
#include "TextureReading.h"

namespace {

constexpr UINT readMessage = WM_APP + 7;

// A 1 x 1 BMP of 24 bits, red.
std::vector<std::uint8_t> tinyBmp() {
    std::vector<std::uint8_t> b = {'B', 'M', 58, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0,
                                   1, 0, 24, 0, 0, 0, 0, 0, 4, 0, 0, 0};
    b.resize(54, 0);
    b.insert(b.end(), {0, 0, 200, 0});
    return b;
}

// Every texture file exists; reading one waits until the test lets it go on.
struct HeldFiles : TextureFiles {
    HANDLE goOn = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    ~HeldFiles() override { CloseHandle(goOn); }
    bool stamp(const std::string&, FileStamp& stamp) const override {
        stamp = {58, 1};
        return true;
    }
    bool read(const std::string&, std::uint64_t, std::vector<std::uint8_t>& bytes) const override {
        WaitForSingleObject(goOn, INFINITE);
        bytes = tinyBmp();
        return true;
    }
};

HWND messageWindow() { return CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr); }

// The reading's message to the window, within the time given.
bool waitForMessage(HWND window, DWORD milliseconds, WPARAM& reading) {
    const DWORD start = GetTickCount();
    MSG msg;
    while (GetTickCount() - start < milliseconds) {
        if (PeekMessageA(&msg, window, readMessage, readMessage, PM_REMOVE)) {
            reading = msg.wParam;
            return true;
        }
        Sleep(5);
    }
    return false;
}

DWORD WINAPI letGoLater(void* files) {
    Sleep(3000);  // a reading that the view waits for would hold it this long
    SetEvent(static_cast<HeldFiles*>(files)->goOn);
    return 0;
}

TEST(TextureReading, ClosingTheViewWaitsForNoReadingAndTheViewOpenedAgainGetsItsTextures) {
    HeldFiles files;
    const MeshModel model = buildMeshModel("MSHX1\nGROUPS 1\nTEXTURE 1\nGEOM 3 1\n0 0 0\n1 0 0\n0 1 0\n0 1 2\nMATERIALS 0\nTEXTURES 1\nhull.dds\n");
    const std::string meshPath = "C:\\Sim\\Meshes\\ship.msh";
    TextureReading reading(readMessage, files);

    HWND first = messageWindow();
    ASSERT_NE(first, nullptr);
    reading.request(first, meshPath, model);
    HANDLE helper = CreateThread(nullptr, 0, letGoLater, &files, 0, nullptr);
    ASSERT_NE(helper, nullptr);
    const DWORD start = GetTickCount();
    EXPECT_TRUE(reading.abandon()) << "asked for and not collected";
    EXPECT_LT(GetTickCount() - start, 1000u) << "closing the view waited for the reading";
    DestroyWindow(first);

    SetEvent(files.goOn);
    HWND second = messageWindow();
    ASSERT_NE(second, nullptr);
    reading.request(second, meshPath, model);
    WPARAM number = 0;
    ASSERT_TRUE(waitForMessage(second, 10000, number)) << "the view opened again heard nothing";
    std::vector<TextureSlot> slots;
    std::string notDrawn;
    ASSERT_TRUE(reading.collect(number, slots, notDrawn));
    ASSERT_EQ(slots.size(), 1u);
    ASSERT_TRUE(slots[0].texture) << slots[0].problem;
    EXPECT_EQ(slots[0].texture->levels[0].rgba[0], 200);
    EXPECT_FALSE(reading.collect(number - 1, slots, notDrawn)) << "the message of the reading forgotten";

    WaitForSingleObject(helper, INFINITE);
    CloseHandle(helper);
    DestroyWindow(second);
}

}  // namespace
