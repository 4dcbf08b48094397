#include "QuiboGRPServer.h"

pel::RefPtr<QuiboGRPServer> QuiboGRPServer::quiboAdService;

QuiboGRPServer::QuiboGRPServer() : service_(QuiboHTTPServiceX::create()) {}

QuiboGRPServer* QuiboGRPServer::instance() {
    if (!quiboAdService) quiboAdService = create();
    return quiboAdService.get();
}

QuiboGRPServer* QuiboGRPServer::create() {
    auto* server = new QuiboGRPServer();
    server->init();
    server->autorelease();
    return server;
}

QuiboGRPServer* QuiboGRPServer::gameImplementationAPI(const char* key, const char* email, const char* token) {
    service_->makeGameImplementationCall(key, email, token);
    return this;
}
