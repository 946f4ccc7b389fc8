# What the service functions read from the device and the registry: reply fields, orders shown in the
# module exchange grid, and the stored password record.
tavex_fuzz(fuzz_service_replies ${CMAKE_CURRENT_LIST_DIR}/service_replies_fuzz.cpp DEPS tavex_service tavex_secret)
