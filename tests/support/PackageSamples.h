#pragma once
// Packages shared by the package tests.
#include <string>
#include <vector>

#include "tools/packagewriter/PackageWriter.h"

namespace ss::test {

// The stub in front of the package: any bytes of an odd length.
inline std::vector<uint8_t> Stub() {
    return std::vector<uint8_t>(37, 0x5A);
}

// The layout's worked example: My Saver, background on, group with run/configure/uninstall shortcuts,
// no documents, no theme, one install file of three bytes.
inline PackageDescription WorkedExample() {
    PackageDescription d;
    d.header.Title = "My Saver";
    d.header.BackgroundStartColor = 0x00FF0000;
    d.header.ShowBackground = 1;
    d.header.CreateStartMenuGroup = 1;
    d.header.CreateUninstallLink = 1;
    d.header.CreateConfigureLink = 1;
    d.header.CreateRunLink = 1;
    d.header.DesktopLinkName = "My Saver";
    d.files.push_back({"My Saver.scr", PackageContent::Bytes("abc")});
    return d;
}

// Every document, every kind of field set, two install files.
inline PackageDescription FullPackage() {
    PackageDescription d = WorkedExample();
    d.header.Copyright = "(c) Example";
    d.header.Url = "http://example.org/";
    d.header.LicenseFile = "license.txt";
    d.header.BeforeFile = "before.txt";
    d.header.AfterFile = "after.txt";
    d.header.IconFile = "saver.ico";
    d.header.BackgroundImageFile = "back.jpg";
    d.header.HasBackgroundImage = 1;
    d.header.CreateDesktopIcon = 1;
    d.header.ThemeName = "MetalLuna";
    d.documents[Document::License] = PackageContent::Bytes("licence text\r\n");
    d.documents[Document::Before] = PackageContent::Bytes("before");
    d.documents[Document::After] = PackageContent::Bytes("after");
    d.documents[Document::Icon] = PackageContent::Bytes(std::string("\0\0\1\0", 4));
    d.documents[Document::Picture] = PackageContent::Bytes("\xFF\xD8\xFF\xD9");
    d.files.push_back({"data.bin", PackageContent::Bytes("0123456789")});
    return d;
}

} // namespace ss::test
