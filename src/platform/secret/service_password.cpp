/*
 * Keeps the service password as a hashed record in one machine setting: storing builds the record
 * and writes it, checking reads it back and compares.
 */
#include "platform/secret/service_password.h"

#include "platform/registry/c_registry.h"
#include "platform/secret/password_record.h"
#include "text/app_registry_key.h"

namespace tavex::secret {

bool StoreServicePassword(const std::string& password, int iterations) {
    // A count of 0 or less selects kPasswordIterations. An empty password throws before the
    // registry is touched.
    const std::string record =
        MakePasswordRecord(password, iterations > 0 ? iterations : kPasswordIterations);
    return registry::CRegistry().SetMachineSetting(text::kAppRegistryKey, kServicePasswordValue, record);
}

bool IsServicePassword(const std::string& entered) {
    return PasswordMatches(registry::CRegistry().MachineSetting(text::kAppRegistryKey, kServicePasswordValue),
                           entered);
}

}  // namespace tavex::secret
