#pragma once

// Small operations on an open registry: presence of fields and the special fields at a
// position, number formats of fields, searches that select the archive's current element
// (PElemtr), the duplicate test on the two control fields and direct updates of one
// field of one element in the record file.

#include "registry/archive/archive_context.h"

#include <QString>

#include <array>

namespace qo {

// Which control field matched in the last EsisteDuplicatoControllo.
extern bool DuplicatoControllo1Ok;
extern bool DuplicatoControllo2Ok;
// Puts the two flags above back to their start values (AzzeraStatoArchivi calls it); a global
// added to this file gets its start value there too.
void AzzeraStatoInterrogazioniCampi();

// --- Presence and special fields.
bool CampoAttivoValido(const RecArchivio* archivio, int numero);
bool EsisteCampo(const RecArchivio* archivio, int numero);
bool HaElementoCorrente(const RecArchivio* archivio);
void SelezionaElementoCorrente(RecArchivio* archivio);
bool CampoCodiceScadenze(const RecArchivio* archivio, int posizione);
bool CampoTagliaColore(const RecArchivio* archivio, int posizione);
int CampoPrefissoPaese(const RecArchivio* archivio);
std::array<int, 3> CampiPagamento(const RecArchivio* archivio);
bool CampoPagamentoAttivo(const RecArchivio* archivio, int posizione);
bool CampoPagamento(const RecArchivio* archivio, int numero);
QString NomeTabellaPagamentiUnica();
bool GestisceVuoti(const RecArchivio* archivio);
bool CampoConFormula(const RecArchivio* archivio, int numero);
int CodFormatoCampo(const RecArchivio* archivio, int posizione, int predefinito);
int CodFormatoCampoNum(int numero, int predefinito, const RecArchivio* archivio);
int CodFormatoCampoArticoli(int posizione, int predefinito);
int CodFormatoCampoNumArticoli(int numero, int predefinito);
QString FormattaDataCampo(const RecArchivio* archivio, int giorno, int mese, int anno,
                          int posizione);
double DivisoreCodBarrePeso();

// --- Searches: each sets PElemtr (null when nothing is found).
void CercaElementoPerCampo(RecArchivio* archivio, const QString& testo, int numero);
bool CercaElementoPerNumero(RecArchivio* archivio, int valore, int numero);
void CercaElementoPerDueCampi(RecArchivio* archivio, const QString& testo, int numero1,
                              int numero2);
void CercaElementoPerNome(RecArchivio* archivio, const QString& testo);

// --- Duplicates of the control fields.
bool EsisteDuplicatoControllo(const RecArchivio* archivio, const QString& valore1,
                              const QString& valore2);
QString MsgDuplicatoControllo(const QString& valore1, const QString& valore2);

// --- Direct field updates in the record file (opened and closed around the update).
void AggiornaCampoElemento(RecArchivio* archivio, ELEM* elemento, int posizione,
                           const QString& valore);
void AggiornaCampoElementoNum(ELEM* elemento, RecArchivio* archivio, int numero,
                              const QString& valore);
bool SommaCampoElemento(RecArchivio* archivio, ELEM* elemento, int posizione, double quantita);
bool SommaCampoElementoNum(ELEM* elemento, RecArchivio* archivio, int numero, double quantita);

}  // namespace qo
