/*
 * Works on the running executable's mapped image: it follows the DOS header to the NT headers,
 * walks the import descriptors until one names the DLL (case-insensitive), then steps through its
 * name list and its address slots together until an import's name matches exactly. The constructor
 * stores the matching address slot and the address it held, then writes the replacement.
 * Installed() reports whether a slot was found. Original() lets the replacement forward to the
 * saved address.
 */
#pragma once
// Replaces, for this program's own calls, a function it imports from a DLL, by patching its import
// address table; the original is put back on destruction. Lets a test make one system call fail.
#include <windows.h>

#include <cstring>

class ImportHook {
public:
    // When no descriptor or name matches, slot_ stays null: nothing is written, Installed() is
    // false and the destructor restores nothing.
    ImportHook(const char* dll, const char* function, void* replacement) {
        auto* const base = reinterpret_cast<BYTE*>(GetModuleHandleW(nullptr));
        const auto* const dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
        const auto* const nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
        const IMAGE_DATA_DIRECTORY& imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
        // The descriptor array ends at the first entry whose Name is zero.
        for (auto* d = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress);
             d->Name; ++d) {
            if (_stricmp(reinterpret_cast<const char*>(base + d->Name), dll) != 0) continue;
            // The two arrays run in parallel: an entry in the name list belongs to the address
            // slot at the same position, so both pointers advance together.
            auto* names = reinterpret_cast<const IMAGE_THUNK_DATA*>(base + d->OriginalFirstThunk);
            auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + d->FirstThunk);
            for (; names->u1.AddressOfData; ++names, ++slots) {
                // Imports by ordinal carry no name to compare, so they are passed over.
                if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
                const auto* byName =
                    reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
                if (std::strcmp(reinterpret_cast<const char*>(byName->Name), function) != 0) continue;
                // The first matching slot is taken and the search stops there.
                slot_ = &slots->u1.Function;
                original_ = reinterpret_cast<void*>(*slot_);
                Write(replacement);
                return;
            }
        }
    }
    ~ImportHook() {
        if (slot_) Write(original_);
    }
    ImportHook(const ImportHook&) = delete;
    ImportHook& operator=(const ImportHook&) = delete;

    bool Installed() const { return slot_ != nullptr; }
    // The caller names the function pointer type, e.g. decltype(&RegCloseKey), so the saved
    // address can be called with the right signature.
    template <typename Fn> Fn Original() const { return reinterpret_cast<Fn>(original_); }

private:
    void Write(void* target) {
        DWORD protection = 0;
        // The slot may lie in a read-only page; it is made writable for the one store, and then
        // the protection it had before is restored.
        VirtualProtect(slot_, sizeof *slot_, PAGE_READWRITE, &protection);
        *slot_ = reinterpret_cast<ULONG_PTR>(target);
        VirtualProtect(slot_, sizeof *slot_, protection, &protection);
    }

    // Null until the constructor finds the import; the destructor tests it.
    decltype(IMAGE_THUNK_DATA::u1.Function)* slot_ = nullptr;
    void* original_ = nullptr;
};
