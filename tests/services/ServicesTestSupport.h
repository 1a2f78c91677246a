#pragma once
#include <spdlog/spdlog.h>

#include <memory>
#include <string>
#include <vector>

#include "services/OrvaneSdkManager.h"
#include "support/TestContext.h"
#include "support/LogCapture.h"

namespace tf::test {
// Per translation unit: other test rooms have helpers of the same names.
namespace {

// A fresh Context whose bridge is the stub; `stub()` switches its readiness and reads its call log.
class ServicesTest : public ContextTest {
  protected:
    StubHost& stub() { return OrvaneSdkManager::Instance().Stub(); }
};

}  // namespace
}  // namespace tf::test
