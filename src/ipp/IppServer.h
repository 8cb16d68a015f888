#pragma once
// The protocol's server, DME and Cartesian-machine objects: names a client addresses,
// with no state of their own.

class Server {
 public:
  virtual ~Server() = default;
};

class DME : public Server {};

class CartCMM : public DME {};
