/*
 * Holds the program-wide state that other code reads and writes directly, with no accessors or
 * locking here. ImpostaCartelleProgramma derives the folder paths from one root, and
 * AzzeraStatoGlobali empties them again, so after a reset the paths stay empty until the folders
 * are set anew. The start values are written twice, at the definition and in the reset, and the
 * two must agree.
 */
#include "foundation/globals.h"

#include <QDir>

namespace qo {

const QString NomeProdotto = QStringLiteral("Quillbright");
const QString VersioneProdotto = QStringLiteral(QO_VERSIONE_PRODOTTO);

QString DirProgramma;
QString DirDati;
QString DirSys;
QString DirBackup;
QString DirAltri;
QString DirTmp;
QString DirModuli;
QString DirArchivi;
QString DirPrimaNota;
QString DirPdf;
QString DirFattureElettroniche;
QString DirScambio;

void ImpostaCartelleProgramma(const QString& dirProgramma) {
  // cleanPath drops a trailing separator, so the joins below give single slashes: "C:/App/"
  // becomes "C:/App" and DirSys "C:/App/Dati/Sys". Parents must be assigned before the folders
  // built on them.
  DirProgramma = QDir::cleanPath(dirProgramma);
  DirDati = DirProgramma + QStringLiteral("/Dati");
  DirSys = DirDati + QStringLiteral("/Sys");
  DirBackup = DirProgramma + QStringLiteral("/Backup");
  DirAltri = DirProgramma + QStringLiteral("/Altri");
  DirTmp = DirAltri + QStringLiteral("/Tmp");
  DirModuli = DirAltri + QStringLiteral("/Moduli");
  // The company folders all start as DirDati; this call overwrites any company-specific values set
  // earlier.
  DirArchivi = DirDati;
  DirPrimaNota = DirDati;
  DirPdf = DirDati;
  DirFattureElettroniche = DirDati;
  DirScambio = DirDati;
}

bool ProgrammaDaChiudere = false;
bool ChiusuraForzataOk = false;
bool EsecuzioneEcom = false;
bool EcomSecondoCanale = false;
bool FinestraPrincipaleAperta = false;

// The defaults describe a lone station: network off, station 1 of 1.
bool ModoRete = false;
int NumPostazione = 1;
int NumPostazioni = 1;
int NumTentativiRete = 3;
bool PostazioneServer = false;

QString DirFilconad;
bool CartellaModuliPresente = false;

int AnnoAttivo = 0;
int NumeroAzienda = 0;
QString NomeAzienda;
bool StessaPersonalizzazioneOk = false;
bool ScambioPerAziendaOk = false;

bool GestioneUtentiAttiva = false;
int NumUtenteAttivo = 0;
QString NomeUtenteAttivo;

void AzzeraStatoGlobali() {
  DirProgramma = {};
  DirDati = {};
  DirSys = {};
  DirBackup = {};
  DirAltri = {};
  DirTmp = {};
  DirModuli = {};
  DirArchivi = {};
  DirPrimaNota = {};
  DirPdf = {};
  DirFattureElettroniche = {};
  DirScambio = {};
  ProgrammaDaChiudere = false;
  ChiusuraForzataOk = false;
  EsecuzioneEcom = false;
  EcomSecondoCanale = false;
  ModoRete = false;
  NumPostazione = 1;
  NumPostazioni = 1;
  NumTentativiRete = 3;
  PostazioneServer = false;
  DirFilconad = {};
  CartellaModuliPresente = false;
  NumeroAzienda = 0;
  NomeAzienda = {};
  GestioneUtentiAttiva = false;
  NumUtenteAttivo = 0;
  NomeUtenteAttivo = {};
  FinestraPrincipaleAperta = false;
  StessaPersonalizzazioneOk = false;
  ScambioPerAziendaOk = false;
}

}  // namespace qo
