/*
 * Runs a table of errno values through WriteFailureReason: the nine codes its switch names, then
 * EIO and ENXIO, which reach its default and must equal strerror's text.
 */
#include "document/write_failure_reason.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace vmd {
namespace {

TEST(WriteFailureReason, CommonCausesInJapaneseTheRestInTheSystemsWords) {
    const struct {
        int err;
        const char* says;
    } cases[] = {
        {ENOENT, "保存先のフォルダがありません"},
        {ENOTDIR, "保存先のフォルダがありません"},
        {EACCES, "書き込む権限がありません"},
        {EPERM, "書き込む権限がありません"},
        {ENOSPC, "ディスクに空きがありません"},
        {EDQUOT, "ディスクの使用量の上限を超えました"},
        {EFBIG, "ファイルが大きすぎます"},
        {EROFS, "読み取り専用のディスクです"},
        {EISDIR, "同じ名前のフォルダがあります"},
        {EIO, std::strerror(EIO)},
        {ENXIO, std::strerror(ENXIO)},
    };
    // The errno in the failure message tells which row broke, since several rows share a sentence.
    for (const auto& c : cases) EXPECT_EQ(WriteFailureReason(c.err), c.says) << "errno " << c.err;
}

}  // namespace
}  // namespace vmd
