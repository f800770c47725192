/*
 * Maps an errno to a message through one switch without state; the returned std::string holds its
 * own copy of strerror's text, which a later strerror call may overwrite.
 */
#include "document/write_failure_reason.h"

#include <cerrno>
#include <cstring>

namespace vmd {

std::string WriteFailureReason(int err) {
    switch (err) {
    case ENOENT:
    case ENOTDIR: return "保存先のフォルダがありません";
    case EACCES:
    case EPERM: return "書き込む権限がありません";
    case ENOSPC: return "ディスクに空きがありません";
    case EDQUOT: return "ディスクの使用量の上限を超えました";
    case EFBIG: return "ファイルが大きすぎます";
    case EROFS: return "読み取り専用のディスクです";
    case EISDIR: return "同じ名前のフォルダがあります";
    default: return std::strerror(err);
    }
}

}  // namespace vmd
