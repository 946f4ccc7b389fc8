#pragma once
#include <memory>

#include "platform/lns/lns.h"
#include "service/download/download_ports.h"

namespace tavex::service::download {

// The download's view of an LNS application device.
class LnsDownloadDevice : public DownloadDevice {
  public:
    explicit LnsDownloadDevice(std::shared_ptr<lns::AppDevice> device) : device_(std::move(device)) {}
    std::string Name() const override { return device_->Name(); }
    std::string NeuronId() const override { return device_->NeuronId(); }
    bool Commissioned() const override { return device_->Commissioned(); }
    std::int32_t State() const override { return device_->State(); }
    void SetState(std::int32_t state) override { device_->SetState(state); }
    // The system above the device's subsystems; fails with LnsError when there is none.
    std::int32_t SystemState() const override;
    // The device asks for its boot program to be started: it is switched online again, which
    // restarts its application.
    void RecoverFromBootRequest() override { device_->SetState(kDeviceConfiguredOnline); }

  private:
    std::shared_ptr<lns::AppDevice> device_;
};

}  // namespace tavex::service::download
