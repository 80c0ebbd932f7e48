#pragma once
// One shared handle per table, named as the windows know them. Every window works through these,
// so a handle's filter and current record are shared state: set them before use, and put them back
// after a read (data/reader.h).
//
// Each table belongs to the subsystem whose rules write it; the groups below hand a rule the
// handles of its own subsystem (h.stay(), h.cash(), ...):
//   stay      rooms (Tbquarto), reservations, maintenance notes, the guests of a stay
//             (tbclienteentrada, tbclienteentrada01), the customer list and the cleaning monitor
//   billing   tariffs (TbConfig_valor), room types, holidays, extra charges and their items, the
//             hour table, the tolerance setting (Tbconfig)
//   sales     products, the consumption items of an account (TbIteisProduto; the account window
//             and the closing change and remove them), stock entries
//   cash      the cash book (TbCaixa), the shift (tbcaixaAbertura), closed shifts (tbdoccaixa),
//             expenses and cost centres
//   access    operators
//   settings  company, status pictures (TbImagem), sounds, print settings (tmimpressao), the event
//             log (Tb_erros)
// Other subsystems read these tables too (the closing reads the shift and writes the cash book
// and the room); the groups say who owns a table, not who may touch it. Tbfrequencia, tbPesquisa
// and tbPesquisa2 are written by no rule and belong to no group.
#include "data/queries.h"
#include "data/table.h"

namespace data {

struct StayHandles {
    Table& Tbquarto;
    Table& TbReserva;
    Table& tbmanutencao;
    Table& tbclienteentrada;
    Table& tbclienteentrada01;
    Table& QrClientes;
    CleaningQuery& QrLimpesa;
};

struct BillingHandles {
    Table& TbConfig_valor;
    Table& TbTipoquarto;
    Table& Tbferiados;
    Table& TbValorExtra;
    Table& TbValorExtraItens;
    Table& TbTabelaHora;
    Table& Tbconfig;
};

struct SalesHandles {
    ProductQuery& TbProdutos;
    Table& TbIteisProduto;
    Table& tbEntradaprodutos;
};

struct CashHandles {
    Table& TbCaixa;
    Table& tbcaixaAbertura;
    Table& tbdoccaixa;
    Table& TbDespesas;
    Table& TbCC;
};

struct AccessHandles {
    Table& TbOperador;
};

struct SettingsHandles {
    Table& TbEmpresa;
    Table& TbImagem;
    Table& tbsom;
    Table& tmimpressao;
    Table& Tb_erros;
};

struct Handles {
    explicit Handles(Database& db)
        : Tbquarto(db, "quantos"), TbIteisProduto(db, "itensProdutos"), TbProdutos(db), TbCaixa(db, "CAIXA"),
          TbOperador(db, "OPERADOR"), TbConfig_valor(db, "config_valores"), TbTipoquarto(db, "tipoquarto"),
          TbEmpresa(db, "empresa"), Tbitensqaurto(db, "conteudoqaurto"), TbDespesas(db, "Despesas"),
          Tbconfig(db, "config"), Tbfrequencia(db, "frequencia"), TbCC(db, "ccdespesas"),
          tbcaixaAbertura(db, "caixaabertura"), QrClientes(db, "cliente"), tmimpressao(db, "impressao"),
          tbdoccaixa(db, "doccaixa"), tbclienteentrada(db, "clienteentrada"),
          tbclienteentrada01(db, "clienteentrada2"), tbEntradaprodutos(db, "entradaestoque"),
          Tbferiados(db, "feriados"), tbmanutencao(db, "manutencao"), QrLimpesa(db), Tb_erros(db, "erros"),
          tbPesquisa(db, "pesquisa"), tbPesquisa2(db, "pesquisa2"), TbImagem(db, "imagem"), tbsom(db, "soms"),
          TbValorExtra(db, "Valoresextras"), TbValorExtraItens(db, "Valoresextrasitens"),
          TbTabelaHora(db, "HoraTabela"), TbReserva(db, "reserva") {}

    StayHandles stay() {
        return {Tbquarto, TbReserva, tbmanutencao, tbclienteentrada, tbclienteentrada01, QrClientes, QrLimpesa};
    }
    BillingHandles billing() {
        return {TbConfig_valor, TbTipoquarto, Tbferiados, TbValorExtra, TbValorExtraItens, TbTabelaHora, Tbconfig};
    }
    SalesHandles sales() { return {TbProdutos, TbIteisProduto, tbEntradaprodutos}; }
    CashHandles cash() { return {TbCaixa, tbcaixaAbertura, tbdoccaixa, TbDespesas, TbCC}; }
    AccessHandles access() { return {TbOperador}; }
    SettingsHandles settings() { return {TbEmpresa, TbImagem, tbsom, tmimpressao, Tb_erros}; }

    Table Tbquarto;
    Table TbIteisProduto;
    ProductQuery TbProdutos;
    Table TbCaixa;
    Table TbOperador;
    Table TbConfig_valor;
    Table TbTipoquarto;
    Table TbEmpresa;
    Table Tbitensqaurto;
    Table TbDespesas;
    Table Tbconfig;
    Table Tbfrequencia;
    Table TbCC;
    Table tbcaixaAbertura;
    Table QrClientes;
    Table tmimpressao;
    Table tbdoccaixa;
    Table tbclienteentrada;
    Table tbclienteentrada01;
    Table tbEntradaprodutos;
    Table Tbferiados;
    Table tbmanutencao;
    CleaningQuery QrLimpesa;
    Table Tb_erros;
    Table tbPesquisa;
    Table tbPesquisa2;
    Table TbImagem;
    Table tbsom;
    Table TbValorExtra;
    Table TbValorExtraItens;
    Table TbTabelaHora;
    Table TbReserva;
};

} // namespace data
