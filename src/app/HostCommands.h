#pragma once

namespace tf {

class Driver;

// Test-only control of the stub host: advert readiness ("host.ready") and host messages ("host").
void RegisterHostCommands(Driver& driver);

}  // namespace tf
