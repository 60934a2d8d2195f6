#pragma once

// The two coroutine types the routines are built from. The browser build's C++ library
// (libc++ 13) still keeps them under std::experimental, where its compiler finds them too.
#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace engine::coro
#else
#include <experimental/coroutine>
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace engine::coro
#endif
