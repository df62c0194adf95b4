#include "editor/Pcre2Expression.h"

#define PCRE2_CODE_UNIT_WIDTH 16
#include <pcre2.h>

namespace {

// The JIT's stack, one per thread, as large as QRegularExpression's (32 KB growing to 512 KB),
// so that a deep pattern fails or succeeds as it does there.
struct JitStack
{
    pcre2_jit_stack_16* stack = pcre2_jit_stack_create_16(32 * 1024, 512 * 1024, nullptr);
    pcre2_match_context_16* context = pcre2_match_context_create_16(nullptr);
    JitStack()
    {
        if (context && stack)
            pcre2_jit_stack_assign_16(context, nullptr, stack);
    }
    ~JitStack()
    {
        pcre2_match_context_free_16(context);
        pcre2_jit_stack_free_16(stack);
    }
    JitStack(const JitStack&) = delete;
    JitStack& operator=(const JitStack&) = delete;
};

pcre2_match_context_16* matchContext()
{
    thread_local JitStack jit;
    return jit.context;
}

} // namespace

Pcre2Expression::~Pcre2Expression()
{
    release();
}

void Pcre2Expression::release()
{
    pcre2_match_data_free_16(mData);
    pcre2_code_free_16(mCode);
    mData = nullptr;
    mCode = nullptr;
}

void Pcre2Expression::setPattern(const QString& pattern, bool caseInsensitive, bool dotMatchesAll)
{
    release();
    mError.clear();
    uint32_t options = PCRE2_UTF;
    if (caseInsensitive)
        options |= PCRE2_CASELESS;
    if (dotMatchesAll)
        options |= PCRE2_DOTALL;
    int error = 0;
    PCRE2_SIZE errorOffset = 0;
    mCode = pcre2_compile_16(reinterpret_cast<PCRE2_SPTR16>(pattern.utf16()),
                             static_cast<PCRE2_SIZE>(pattern.size()), options, &error, &errorOffset, nullptr);
    if (!mCode) {
        PCRE2_UCHAR16 message[256];
        const int n = pcre2_get_error_message_16(error, message, 256);
        mError = n > 0 ? QString::fromUtf16(reinterpret_cast<const char16_t*>(message), n)
                       : QStringLiteral("invalid pattern");
        return;
    }
    // Without the JIT (a build without it) the interpreter answers the same.
    pcre2_jit_compile_16(mCode, PCRE2_JIT_COMPLETE);
    mData = pcre2_match_data_create_from_pattern_16(mCode, nullptr);
    if (!mData)
        release();
}

bool Pcre2Expression::match(QStringView text, qsizetype from, bool plainText, Match& result) const
{
    result.mLast = -1;
    result.mText = text;
    if (!mCode || from < 0 || from > text.size())
        return false;
    // A view of no text has no data; the engine wants an address all the same.
    static const char16_t empty = 0;
    const auto* subject = text.isNull() ? &empty : reinterpret_cast<const char16_t*>(text.utf16());
    const int rc = pcre2_match_16(mCode, reinterpret_cast<PCRE2_SPTR16>(subject),
                                  static_cast<PCRE2_SIZE>(text.size()), static_cast<PCRE2_SIZE>(from),
                                  plainText ? PCRE2_NO_UTF_CHECK : 0, mData, matchContext());
    if (rc <= 0)
        return false;
    const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer_16(mData);
    const size_t n = 2 * static_cast<size_t>(rc);
    result.mOffsets.resize(n);
    for (size_t i = 0; i < n; ++i)
        result.mOffsets[i] = ovector[i] == PCRE2_UNSET ? -1 : static_cast<qsizetype>(ovector[i]);
    // A pair past the last set group reads as unset; the engine counts the highest pair set.
    result.mLast = rc - 1;
    return true;
}
