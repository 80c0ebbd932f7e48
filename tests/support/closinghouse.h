#pragma once
// A fresh house (demo rows) with a closing request of one stay, and its PIX record set on demand:
// for the bill ticket and the PIX code.
#include "billing/closing.h"
#include "settings/empresa.h"
#include "testsupport.h"

namespace testsupport {

struct ClosingHouse : TempDb {
    ClosingHouse() : TempDb(true) {
        request.modo = "CONTA";
        request.codigoqaurto = "SUITE 01050303123456";
        request.quarto = "SUITE 01";
        request.cliente = "ABC1D23";
        request.time = data::Money::fromCents(8000);
        request.consumption = data::Money::fromCents(1050);
        request.grand = data::Money::fromCents(9050);
    }
    // The company named "Motel Lua Azul" with this PIX key, receiver name and city.
    void setPix(const QString& key, const QString& name, const QString& city) {
        settings::Empresa e = settings::loadEmpresa(h->TbEmpresa);
        e.nome = "Motel Lua Azul";
        e.pixChave = key;
        e.pixNome = name;
        e.pixCidade = city;
        settings::storeEmpresa(h->TbEmpresa, e);
    }
    billing::ClosingRequest request;
};

} // namespace testsupport
