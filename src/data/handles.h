#pragma once
// One shared handle per table, named as the windows know them. Every window works through these,
// so a handle's filter and current record are shared state: set them before use.
#include "data/queries.h"
#include "data/table.h"

namespace data {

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
