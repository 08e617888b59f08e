/*
 * Serves a Microsoft Active Accessibility object for a window on WM_GETOBJECT. It combines what an
 * AccessibleSource says of the window and its painted parts with the system's standard object for
 * everything else. ServeAccessible makes one WindowAccessible per source on the first OBJID_CLIENT
 * request, wraps the standard object that oleacc.dll creates, and hands it out through
 * LresultFromObject. Each IAccessible call is routed by child number: 0 is the window, 1 to n are
 * the source's parts, and higher numbers are child windows, whose numbers are shifted by n on the
 * way to and from the standard object. DisconnectAccessible cuts the object off from its source,
 * after which every call that checks the source answers CO_E_OBJNOTCONNECTED.
 */
#include "platform/ui/Accessible.h"

#include <atomic>
#include <exception>
#include <new>

#include "platform/core/ShortSort.h"
#include "platform/system/SystemLibrary.h"

namespace ss::ui {

namespace {

// oleacc.dll is not one of the DLLs Windows loads only from the system folder, so it is never imported:
// it is loaded from the system folder when a screen reader first asks.
struct Oleacc {
    // Any std::exception thrown while these three functions are looked up is caught in
    // OleaccFunctions, which then yields null.
    explicit Oleacc(const SystemLibrary& library)
        : lresultFromObject(library.Function<decltype(LresultFromObject)>("LresultFromObject")),
          createStdAccessibleObject(
              library.Function<decltype(CreateStdAccessibleObject)>("CreateStdAccessibleObject")),
          accessibleObjectFromWindow(
              library.Function<decltype(AccessibleObjectFromWindow)>("AccessibleObjectFromWindow")) {}

    // Pointers with the exact signatures of the oleacc exports, taken from their declarations in
    // oleacc.h through decltype.
    decltype(&LresultFromObject) lresultFromObject;
    decltype(&CreateStdAccessibleObject) createStdAccessibleObject;
    decltype(&AccessibleObjectFromWindow) accessibleObjectFromWindow;
};

// Null on a system without them: the windows then answer as windows without screen-reader support.
const Oleacc* OleaccFunctions() {
    // Function-local statics make the load happen once, on the first call, with initialisation
    // that C++ makes thread-safe. A failure is kept as nullopt, so the load is not tried again.
    static const std::optional<Oleacc> oleacc = []() -> std::optional<Oleacc> {
        try {
            // Static so that the library stays loaded for as long as the function pointers copied
            // from it in Oleacc can be called.
            static const SystemLibrary library("oleacc.dll");
            return Oleacc(library);
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }();
    return oleacc ? &*oleacc : nullptr;
}

// A string the caller frees with OLE automation's allocator.
HRESULT PutString(const std::wstring& text, BSTR* out) {
    *out = nullptr;
    // A failure to look up the allocator becomes E_FAIL with *out still null. The explicit length
    // makes the copy hold exactly text.size() characters.
    try {
        *out = OleAut32().Function<decltype(SysAllocStringLen)>("SysAllocStringLen")(
            text.data(), static_cast<UINT>(text.size()));
    } catch (const std::exception&) {
        return E_FAIL;
    }
    // SysAllocStringLen gives null only when it cannot allocate.
    return *out ? S_OK : E_OUTOFMEMORY;
}

// The VT_I4 form that IAccessible uses for child numbers; AnswerNumber also uses it to return role
// and state numbers.
VARIANT ChildVariant(LONG child) {
    VARIANT v{};
    v.vt = VT_I4;
    v.lVal = child;
    return v;
}

} // namespace

// The window's child windows, in the order the system lists them.
std::vector<HWND> ChildWindows(HWND window) {
    // GW_CHILD gives the first direct child and GW_HWNDNEXT the next sibling, so grandchildren are
    // not listed. The window at index i becomes child number parts + i + 1 of the object.
    std::vector<HWND> children;
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        children.push_back(child);
    return children;
}

// The object a screen reader holds: the window's own answers first, then its parts (children 1 to n),
// then its child windows (children n + 1 on, each an object of its own), then the system's object for
// everything else.
class WindowAccessible final : public IAccessible {
public:
    // COM objects delete themselves when their last reference goes; the one reference made here is the
    // owner's.
    static ComPtr<WindowAccessible> Make(HWND window, AccessibleSource& source,
                                         ComPtr<IAccessible> standard) {
        // Attach adopts the reference that references_ starts with, without an AddRef, so the
        // returned pointer holds the only reference.
        ComPtr<WindowAccessible> made;
        made.Attach(new WindowAccessible(window, source, std::move(standard)));
        return made;
    }

    // Clearing source_ makes every later call that checks it return CO_E_OBJNOTCONNECTED.
    // Releasing standard_ drops the system's object even while a screen reader still holds this
    // one.
    void Disconnect() noexcept {
        source_ = nullptr;
        standard_.Reset();
    }

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        // IAccessible derives from IDispatch, which derives from IUnknown, so the one IAccessible
        // pointer answers all three.
        if (iid == __uuidof(IUnknown) || iid == __uuidof(IDispatch) || iid == __uuidof(IAccessible)) {
            *out = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    // The count is atomic, so AddRef and Release stay consistent when they come from different
    // threads.
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override {
        // The count is read into `left` before the delete, because no member may be touched after
        // it.
        const ULONG left = --references_;
        if (left == 0) delete this;
        return left;
    }

    // IDispatch: screen readers call IAccessible directly.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        // A count of zero tells callers that no type information exists, which matches the
        // E_NOTIMPL answers below.
        if (!count) return E_POINTER;
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                     UINT*) override {
        return E_NOTIMPL;
    }

    // IAccessible
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
        if (!source_) return CO_E_OBJNOTCONNECTED;
        return standard_->get_accParent(parent);
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override {
        return Guarded([&] {
            if (!source_) return CO_E_OBJNOTCONNECTED;
            if (!count) return E_POINTER;
            *count = static_cast<long>(Parts().size() + ChildWindows(window_).size());
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override {
        return Guarded([&] {
            if (!source_) return CO_E_OBJNOTCONNECTED;
            if (!out) return E_POINTER;
            *out = nullptr;
            if (child.vt != VT_I4) return E_INVALIDARG;
            const long parts = static_cast<long>(Parts().size());
            // Example with 3 parts and 2 child windows: children 1 to 3 are parts and answer
            // S_FALSE, so the caller asks this object about them by number. Children 4 and 5 map
            // to windows[0] and windows[1].
            if (child.lVal >= 1 && child.lVal <= parts)
                return S_FALSE; // a simple element, no object of its own
            const std::vector<HWND> windows = ChildWindows(window_);
            // Because 1 to parts were handled above, lVal <= parts here catches 0 (the window
            // itself) and negative numbers; numbers past the last child window fail too.
            if (child.lVal <= parts || child.lVal > parts + static_cast<long>(windows.size()))
                return E_INVALIDARG;
            const Oleacc* oleacc = OleaccFunctions();
            if (!oleacc) return E_FAIL;
            // Gives the system's object for that child window itself, with the window numbering it
            // expects.
            return oleacc->accessibleObjectFromWindow(windows[child.lVal - parts - 1],
                                                      static_cast<DWORD>(OBJID_WINDOW), __uuidof(IDispatch),
                                                      reinterpret_cast<void**>(out));
        });
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        return Guarded([&] {
            // Answer tries the part's name first, then the window's own name when the child is the
            // window itself, and otherwise asks the system.
            return Answer(
                child, name, [&] { return source_->AccessibleName(); },
                [&](const AccessiblePart& part) { return std::optional(part.name); },
                [&](VARIANT c) { return standard_->get_accName(c, name); });
        });
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        return Guarded([&] {
            // Parts carry no value, so a part answers S_FALSE with a null string.
            return Answer(
                child, value, [&] { return source_->AccessibleValue(); },
                [](const AccessiblePart&) { return std::optional<std::wstring>(); },
                [&](VARIANT c) { return standard_->get_accValue(c, value); });
        });
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* text) override {
        return Guarded([&] {
            return ForSelfOrWindows(child, text,
                                    [&](VARIANT c) { return standard_->get_accDescription(c, text); });
        });
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        return Guarded([&] {
            return AnswerNumber(
                child, role, [&] { return source_->AccessibleRole(); },
                [](const AccessiblePart& part) { return part.role; },
                [&](VARIANT c) { return standard_->get_accRole(c, role); });
        });
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        return Guarded([&] {
            // Every part reports STATE_SYSTEM_READONLY, whatever the part is.
            return AnswerNumber(
                child, state, [&] { return source_->AccessibleState(); },
                [](const AccessiblePart&) { return LONG{STATE_SYSTEM_READONLY}; },
                [&](VARIANT c) { return standard_->get_accState(c, state); });
        });
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
        return Guarded([&] {
            return ForSelfOrWindows(child, help, [&](VARIANT c) { return standard_->get_accHelp(c, help); });
        });
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override {
        return Guarded([&] {
            // `file` is the string that ForSelfOrWindows checks and nulls; `topic` goes to the
            // system's object as given.
            return ForSelfOrWindows(child, file,
                                    [&](VARIANT c) { return standard_->get_accHelpTopic(file, c, topic); });
        });
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
        return Guarded([&] {
            return ForSelfOrWindows(
                child, shortcut, [&](VARIANT c) { return standard_->get_accKeyboardShortcut(c, shortcut); });
        });
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override {
        return Guarded([&] {
            if (!source_) return CO_E_OBJNOTCONNECTED;
            // Shifted moves a child window that the system reports as focused past the parts. A
            // focus on the window itself, or one given as an object, is left as it is.
            return Shifted(standard_->get_accFocus(focus), focus);
        });
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
        return Guarded([&] {
            if (!source_) return CO_E_OBJNOTCONNECTED;
            return Shifted(standard_->get_accSelection(selection), selection);
        });
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
        return Guarded([&] {
            return ForSelfOrWindows(child, action,
                                    [&](VARIANT c) { return standard_->get_accDefaultAction(c, action); });
        });
    }
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override {
        return Guarded([&] {
            if (!source_) return CO_E_OBJNOTCONNECTED;
            // Parts cannot be selected; DISP_E_MEMBERNOTFOUND says the action is not supported for
            // that child.
            if (PartOf(child)) return DISP_E_MEMBERNOTFOUND;
            return Standard(child, [&](VARIANT c) { return standard_->accSelect(flags, c); });
        });
    }
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height,
                                          VARIANT child) override {
        return Guarded([&] {
            if (!source_) return CO_E_OBJNOTCONNECTED;
            if (!left || !top || !width || !height) return E_POINTER;
            if (const AccessiblePart* part = PartOf(child)) {
                // Part bounds are in client coordinates and the answer is in screen coordinates,
                // so only the corner is converted. Example: bounds {10,20,110,40} with the client
                // origin at screen (300,200) give left 310, top 220, width 100, height 20.
                POINT origin{part->bounds.left, part->bounds.top};
                ClientToScreen(window_, &origin);
                *left = origin.x;
                *top = origin.y;
                *width = part->bounds.right - part->bounds.left;
                *height = part->bounds.bottom - part->bounds.top;
                return S_OK;
            }
            return Standard(child,
                            [&](VARIANT c) { return standard_->accLocation(left, top, width, height, c); });
        });
    }
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override {
        return Guarded([&] {
            if (!source_) return CO_E_OBJNOTCONNECTED;
            // Navigation cannot start from a part. From the window or a child window it goes to
            // the system, and the child it lands on is renumbered past the parts.
            if (PartOf(start)) return DISP_E_MEMBERNOTFOUND;
            return Standard(
                start, [&](VARIANT c) { return Shifted(standard_->accNavigate(direction, c, end), end); });
        });
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* hit) override {
        return Guarded([&] {
            if (!source_) return CO_E_OBJNOTCONNECTED;
            if (!hit) return E_POINTER;
            POINT point{x, y};
            // The point arrives in screen coordinates, and part bounds are in client ones.
            ScreenToClient(window_, &point);
            const std::vector<AccessiblePart> parts = Parts();
            // The first part whose rectangle holds the point wins, and its number is index + 1.
            // PtInRect counts the left and top edges as inside and the right and bottom edges as
            // outside.
            for (size_t i = 0; i < parts.size(); ++i)
                if (PtInRect(&parts[i].bounds, point)) {
                    *hit = ChildVariant(static_cast<LONG>(i + 1));
                    return S_OK;
                }
            // No part was hit, so the system decides, and a child window it hits is renumbered
            // past the parts.
            return Shifted(standard_->accHitTest(x, y, hit), hit);
        });
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        return Guarded([&] {
            if (!source_) return CO_E_OBJNOTCONNECTED;
            if (PartOf(child)) return DISP_E_MEMBERNOTFOUND;
            return Standard(child, [&](VARIANT c) { return standard_->accDoDefaultAction(c); });
        });
    }
    // Names and values cannot be set through this object.
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

private:
    // Nothing may leave a COM method into the caller's code: memory running out while the parts are
    // listed or a text is made is answered as an error.
    template <class Body> static HRESULT Guarded(Body body) noexcept {
        // A bad_alloc becomes E_OUTOFMEMORY and any other exception becomes E_FAIL. This includes
        // exceptions thrown by the source's virtual methods.
        try {
            return body();
        } catch (const std::bad_alloc&) {
            return E_OUTOFMEMORY;
        } catch (...) {
            return E_FAIL;
        }
    }

    // A fresh copy from the source on every call, so each call sees the parts as they are now.
    std::vector<AccessiblePart> Parts() const { return source_->AccessibleParts(); }
    // CHILDID_SELF is 0, the number that means the window itself.
    static bool IsSelf(VARIANT child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }

    // Null unless `child` names a part; the copy lives until the next call.
    const AccessiblePart* PartOf(VARIANT child) {
        // The window itself (0), negative numbers and non-integer variants are never parts, and
        // the list is fetched only once the number could be one.
        if (child.vt != VT_I4 || child.lVal < 1) return nullptr;
        lastParts_ = Parts();
        // Example: with parts {A, B}, child 2 gives &lastParts_[1] (B), while child 3 gives null
        // and is treated as a child window. The pointer stays valid until the next PartOf call
        // overwrites lastParts_.
        return child.lVal <= static_cast<long>(lastParts_.size()) ? &lastParts_[child.lVal - 1] : nullptr;
    }

    // The system's answer for the window itself or for a child window, numbered as the system numbers it.
    template <class Call> HRESULT Standard(VARIANT child, Call call) {
        if (child.vt != VT_I4) return E_INVALIDARG;
        if (child.lVal == CHILDID_SELF) return call(child);
        // Example: with 3 parts, child 5 of this object is child 2 of the system's object, the
        // second child window.
        return call(ChildVariant(child.lVal - static_cast<LONG>(Parts().size())));
    }

    // A child number in the system's answer, moved past the parts.
    HRESULT Shifted(HRESULT hr, VARIANT* out) {
        // Only an S_OK answer that holds a VT_I4 child number above 0 is moved. Answers of
        // S_FALSE, VT_DISPATCH or VT_EMPTY pass through unchanged. Example: with 3 parts, system
        // child 1 becomes 4.
        if (hr == S_OK && out && out->vt == VT_I4 && out->lVal > CHILDID_SELF)
            out->lVal += static_cast<LONG>(Parts().size());
        return hr;
    }

    // Texts that parts do not have.
    template <class Call> HRESULT ForSelfOrWindows(VARIANT child, BSTR* out, Call call) {
        if (!source_) return CO_E_OBJNOTCONNECTED;
        if (!out) return E_POINTER;
        *out = nullptr;
        // Parts have no description, help, help topic, shortcut or default action, so a part
        // answers S_FALSE with a null string.
        if (PartOf(child)) return S_FALSE;
        return Standard(child, call);
    }

    // A number (role, state): the part's, the window's own, or the system's.
    template <class Own, class OfPart, class Call>
    HRESULT AnswerNumber(VARIANT child, VARIANT* out, Own own, OfPart ofPart, Call call) {
        if (!source_) return CO_E_OBJNOTCONNECTED;
        if (!out) return E_POINTER;
        if (const AccessiblePart* part = PartOf(child)) {
            *out = ChildVariant(ofPart(*part));
            return S_OK;
        }
        // The window's own number is used only when the source gives one; nullopt falls through to
        // the system's answer.
        if (IsSelf(child))
            if (const std::optional<LONG> number = own()) {
                *out = ChildVariant(*number);
                return S_OK;
            }
        return Standard(child, call);
    }

    // The text counterpart of AnswerNumber: the part's text, then the window's own text, then the
    // system's. A part without text answers S_FALSE with a null string.
    template <class Own, class OfPart, class Call>
    HRESULT Answer(VARIANT child, BSTR* out, Own own, OfPart ofPart, Call call) {
        if (!source_) return CO_E_OBJNOTCONNECTED;
        if (!out) return E_POINTER;
        *out = nullptr;
        if (const AccessiblePart* part = PartOf(child)) {
            const std::optional<std::wstring> text = ofPart(*part);
            return text ? PutString(*text, out) : S_FALSE;
        }
        if (IsSelf(child))
            if (const std::optional<std::wstring> text = own()) return PutString(*text, out);
        return Standard(child, call);
    }

    // Private, so Make is the only way to create one, always on the heap; the private destructor
    // leaves Release as the only way to delete it.
    WindowAccessible(HWND window, AccessibleSource& source, ComPtr<IAccessible> standard)
        : window_(window), source_(&source), standard_(std::move(standard)) {}
    ~WindowAccessible() = default;

    // Starts at 1 for the reference that Make hands out.
    std::atomic<ULONG> references_{1};
    HWND window_;
    // Null after Disconnect, and the methods check it before they use the source or the system's
    // object.
    AccessibleSource* source_;
    ComPtr<IAccessible> standard_;
    // Holds the parts that PartOf's returned pointer points into.
    std::vector<AccessiblePart> lastParts_;
};

AccessibleSource::AccessibleSource() noexcept = default;

AccessibleSource::~AccessibleSource() {
    // Cutting the object off here means that a screen reader still holding it gets
    // CO_E_OBJNOTCONNECTED instead of calls into this source.
    DisconnectAccessible();
}

LRESULT AccessibleSource::ServeAccessible(HWND window, WPARAM wParam, LPARAM lParam) {
    // OBJID_CLIENT is a negative value, so the LPARAM is cut to a signed 32-bit value before the
    // comparison, which makes it match on 64-bit builds too.
    if (static_cast<LONG>(lParam) != OBJID_CLIENT) return 0;
    const Oleacc* oleacc = OleaccFunctions();
    if (!oleacc) return 0;
    // One object per source, reused for every request; it keeps the window handle passed on the
    // first request.
    if (!object_) {
        ComPtr<IAccessible> standard;
        // If the system's object cannot be made, object_ stays empty, so the next request tries
        // again.
        if (FAILED(oleacc->createStdAccessibleObject(window, OBJID_CLIENT, __uuidof(IAccessible),
                                                     reinterpret_cast<void**>(standard.GetAddressOf()))))
            return 0;
        object_ = WindowAccessible::Make(window, *this, std::move(standard));
    }
    const LRESULT result = oleacc->lresultFromObject(__uuidof(IAccessible), wParam, object_.Get());
    // A negative result is an error HRESULT. Answering 0 instead lets the system use its own
    // object.
    return result > 0 ? result : 0;
}

void AccessibleSource::DisconnectAccessible() noexcept {
    // Disconnect comes before Reset because a screen reader may still hold a reference after ours
    // is dropped.
    if (object_) object_->Disconnect();
    object_.Reset();
}

void NotifyAccessible(HWND window, DWORD event, LONG child) noexcept {
    // A null window is ignored, so callers may notify before their window exists or after it is
    // gone.
    if (window) NotifyWinEvent(event, window, OBJID_CLIENT, child);
}

void SortInReadingOrder(std::vector<AccessiblePart>& parts) {
    // Rows are decided by exact top only, so a part one pixel higher comes first whatever its left
    // edge. Example: parts at (top,left) (10,50), (10,0) and (5,99) end as (5,99), (10,0),
    // (10,50).
    StableSortShort(parts, [](const AccessiblePart& a, const AccessiblePart& b) {
        return a.bounds.top != b.bounds.top ? a.bounds.top < b.bounds.top : a.bounds.left < b.bounds.left;
    });
}

} // namespace ss::ui
