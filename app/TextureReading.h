#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "MeshModel.h"
#include "MeshTextures.h"
#include "TextureFiles.h"

// Reads the textures of the mesh the view shows on a thread of its own, so that the window,
// and the listener waiting for its pieces to be taken, never wait for a texture file. When
// they are read it posts the window a message (WPARAM: the reading's number); the window then
// collects them. One reading at a time: a request while one runs is taken up when it ends,
// the last one only.
class TextureReading {
public:
    // The files are read on the thread: files must allow that.
    TextureReading(UINT readMessage, const TextureFiles& files) : message(readMessage), files(files) {}
    ~TextureReading();
    TextureReading(const TextureReading&) = delete;
    TextureReading& operator=(const TextureReading&) = delete;

    // The model needs its groups' texture indices and its texture list only. After the window
    // asked before was gone, a reading of that window's that still runs is waited for first.
    void request(HWND notify, const std::string& meshPath, const MeshModel& model);
    // At the message: true with the textures read for the last request; false while a later
    // one is still to be read (it starts now), or for the message of a reading forgotten.
    bool collect(WPARAM reading, std::vector<TextureSlot>& slots, std::string& notDrawn);
    // The window is gone: forgets what was asked for or read, without waiting for a reading
    // that runs (its message goes to the window gone). True when something was asked for
    // and not collected.
    bool abandon();

private:
    struct Job {
        HWND notify = nullptr;
        std::string meshPath;
        MeshModel model;
        WPARAM number = 0;
    };
    static unsigned __stdcall run(void* self);
    void start();
    void waitForThread();

    const UINT message;
    const TextureFiles& files;
    HANDLE thread = nullptr;
    bool pending = false;
    bool ready = false;      // the thread has read what it was asked for
    bool forgotten = false;  // what the running thread reads is for a window gone
    WPARAM readings = 0;     // numbers given out
    Job next, current;
    // Touched by the thread alone while it runs.
    MeshTextures textures;
    std::vector<TextureSlot> slots;
    std::string notDrawn;
};
