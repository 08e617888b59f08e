// Linked into programs built with ss_small_executable. Every frame in these programs is C++, but the
// whole-program step gives a function that gains destructors by inlining, and had no exception
// personality of its own, the C language's one: always on 32-bit, where the assembler writes the unwind
// tables and GCC assumes several languages may be mixed; on 64-bit when it has read no other personality.
// The C routine runs the destructors as the C++ one does, but it lets an exception leave a noexcept
// function that was inlined there, where C++ ends the program. So the C personality answers as the C++
// one, and the C routine (about 2 KB on 32-bit) stays out of the program.
#include <unwind.h>

#if defined(__SEH__)
#include <windows.h>

extern "C" EXCEPTION_DISPOSITION __gxx_personality_seh0(PEXCEPTION_RECORD, void*, PCONTEXT,
                                                        PDISPATCHER_CONTEXT);

// `used` and `externally_visible`: nothing refers to it until the whole-program step writes the tables.
extern "C" __attribute__((used, externally_visible)) EXCEPTION_DISPOSITION
__gcc_personality_seh0(PEXCEPTION_RECORD record, void* frame, PCONTEXT context,
                       PDISPATCHER_CONTEXT dispatch) {
    return __gxx_personality_seh0(record, frame, context, dispatch);
}

#else
extern "C" _Unwind_Reason_Code __gxx_personality_v0(int, _Unwind_Action, _Unwind_Exception_Class,
                                                    _Unwind_Exception*, _Unwind_Context*);

extern "C" __attribute__((used, externally_visible)) _Unwind_Reason_Code
__gcc_personality_v0(int version, _Unwind_Action actions, _Unwind_Exception_Class exceptionClass,
                     _Unwind_Exception* exception, _Unwind_Context* context) {
    return __gxx_personality_v0(version, actions, exceptionClass, exception, context);
}
#endif
