/*
 * Keeps one record for the whole process, made on first use; clearing resets it in place, so
 * references stay valid.
 */
#include "engine/platform/requests.h"

namespace ink::Platform {

namespace detail {
Requests& MutableRequests() {
  static Requests requests;
  return requests;
}
}  // namespace detail

const Requests& RecordedRequests() { return detail::MutableRequests(); }
void ClearRecordedRequests() { detail::MutableRequests() = Requests{}; }

}  // namespace ink::Platform
