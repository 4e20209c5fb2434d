// How the window tells a GL drawn by the CPU from one drawn by a GPU.
#include "platform/sdl/GameWindow.h"

#include <gtest/gtest.h>

// Feeds IsSoftwareRasteriser a table of GL renderer names and checks each verdict: letter case
// does not matter, while an empty name, or a GPU name that merely mentions LLVM as the Radeon's
// does, is not taken for software.
TEST(GameWindow, KnowsMesasSoftwareRasterisersByTheirGlRendererName) {
    struct Case {
        const char* glRenderer;
        bool software;
    };
    for (const Case& k : {Case{"llvmpipe (LLVM 15.0.6, 256 bits)", true}, Case{"softpipe", true},
                          Case{"Mesa DRI swrast", true}, Case{"Software Rasterizer", true},
                          Case{"LLVMPIPE (LLVM 12.0.0, 128 bits)", true},
                          Case{"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
                          Case{"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
                          Case{"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49)", false}, Case{"", false}}) {
        EXPECT_EQ(platform::GameWindow::IsSoftwareRasteriser(k.glRenderer), k.software) << k.glRenderer;
    }
}
