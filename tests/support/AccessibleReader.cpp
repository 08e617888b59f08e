/*
 * Reads a window through the client object Windows hands out for it and turns each element into
 * UTF-8 text and numbers. ReadAccessible gets that object through ClientObject, reads the window
 * itself as CHILDID_SELF, then asks AccessibleChildren for the rest and reads through Element only
 * those that come back as child numbers. StaticTexts runs ReadAccessible over a window and every
 * descendant, because child windows come as objects of their own. HitTest asks the same object
 * about one screen point.
 */
#include "tests/support/AccessibleReader.h"

#include <oleacc.h>

#include "platform/core/Utf8Wide.h"
#include "platform/system/Handles.h"

namespace ss::test {

namespace {

// In UTF-8, as every text the tests compare.
std::string Narrow(BSTR text) {
    // A null BSTR reads as "". Narrow frees the string it is given, so the caller must not free it
    // again.
    if (!text) return {};
    std::string out = Utf8FromWide(std::wstring_view(text, SysStringLen(text)));
    SysFreeString(text);
    return out;
}

VARIANT Child(long id) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = id;
    return v;
}

AccessibleElement Element(IAccessible& object, long id) {
    AccessibleElement e;
    e.child = id;
    // Every property is asked of the same child number; a property that fails, or comes back as
    // another VARIANT type, keeps its default of empty text or 0.
    const VARIANT child = Child(id);
    BSTR text = nullptr;
    if (object.get_accName(child, &text) == S_OK) e.name = Narrow(text);
    // Narrow has already freed the name, so the pointer is cleared before it is handed out again.
    text = nullptr;
    if (object.get_accValue(child, &text) == S_OK) e.value = Narrow(text);
    VARIANT v;
    VariantInit(&v);
    if (object.get_accRole(child, &v) == S_OK && v.vt == VT_I4) e.role = v.lVal;
    VariantClear(&v);
    if (object.get_accState(child, &v) == S_OK && v.vt == VT_I4) e.state = v.lVal;
    VariantClear(&v);
    long left = 0, top = 0, width = 0, height = 0;
    // accLocation gives a width and height, which become the rectangle's right and bottom edges:
    // left 10 and width 30 give right 40.
    if (object.accLocation(&left, &top, &width, &height, child) == S_OK)
        e.location = {left, top, left + width, top + height};
    return e;
}

BOOL CALLBACK CollectWindow(HWND child, LPARAM list) {
    // Each window is appended, and returning TRUE keeps the enumeration going.
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
    return TRUE;
}

ComPtr<IAccessible> ClientObject(HWND window) {
    ComPtr<IAccessible> object;
    // The result is not checked; every caller tests whether the pointer was filled.
    AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                               reinterpret_cast<void**>(object.GetAddressOf()));
    return object;
}

} // namespace

AccessibleWindow ReadAccessible(HWND window) {
    AccessibleWindow read;
    const ComPtr<IAccessible> object = ClientObject(window);
    // Without an object, `answered` stays false and nothing else is read.
    if (!object) return read;
    read.answered = true;
    read.self = Element(*object.Get(), CHILDID_SELF);
    long count = 0;
    // A failed count, or no children at all, leaves only `self` read.
    if (FAILED(object->get_accChildCount(&count)) || count <= 0) return read;
    std::vector<VARIANT> children(static_cast<size_t>(count));
    long obtained = 0;
    // AccessibleChildren may hand back fewer than were asked for, so only `obtained` entries are
    // walked.
    if (FAILED(AccessibleChildren(object.Get(), 0, count, children.data(), &obtained))) return read;
    for (long i = 0; i < obtained; ++i) {
        // Child windows come as objects of their own, and are read as windows of their own.
        if (children[i].vt == VT_I4) read.elements.push_back(Element(*object.Get(), children[i].lVal));
        // Clearing each entry releases the object that a child window comes with.
        VariantClear(&children[i]);
    }
    return read;
}

std::vector<HWND> DescendantWindows(HWND window) {
    std::vector<HWND> windows;
    EnumChildWindows(window, CollectWindow, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

std::vector<std::string> StaticTexts(HWND topLevel) {
    std::vector<HWND> windows = DescendantWindows(topLevel);
    // The top-level window goes first, so its own texts come before those of the windows inside
    // it.
    windows.insert(windows.begin(), topLevel);
    std::vector<std::string> texts;
    for (HWND window : windows) {
        // A hidden window drops only its own elements; its descendants are in the list already and
        // are checked one by one.
        if (!IsWindowVisible(window)) continue;
        for (const AccessibleElement& e : ReadAccessible(window).elements)
            if (e.role == ROLE_SYSTEM_STATICTEXT && !(e.state & STATE_SYSTEM_INVISIBLE))
                texts.push_back(e.name);
    }
    return texts;
}

AccessibleElement HitTest(HWND window, POINT screenPoint) {
    const ComPtr<IAccessible> object = ClientObject(window);
    if (!object) return {};
    VARIANT hit;
    VariantInit(&hit);
    // An answer that is not a child number, such as nothing there, gives an empty element.
    if (object->accHitTest(screenPoint.x, screenPoint.y, &hit) != S_OK || hit.vt != VT_I4) {
        VariantClear(&hit);
        return {};
    }
    return Element(*object.Get(), hit.lVal);
}

} // namespace ss::test
