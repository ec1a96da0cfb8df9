// The library's file system over a client's IXmlFileSystem, and its streams
// over the client's IXmlStream. Client failures become library errors: an
// HRESULT of 0x80040200 to 0x8004FFFF the code (HRESULT - 0x200) & 0xFFFF,
// any other 0x1000 (in version 1 also any other exception).
#pragma once

#include "server.h"

namespace domcom2 {

struct FileSystemBridge final : RAVAZ::CXmlFileSystem {
    explicit FileSystemBridge(IXmlFileSystem* client) : client_(client) {}
    ~FileSystemBridge() = default;

    RAVAZ::CXmlFileSystemStream* OpenXmlFile(RAVAZ::CVovidString path) override;
    RAVAZ::CXmlFileSystemStream* CreateXmlFile(RAVAZ::CVovidString path) override;
    void DeleteXmlFile(RAVAZ::CVovidString path) override;

    ComPtr<IXmlFileSystem> client_;
};

}  // namespace domcom2
