/*
 * Keeps one instance of each set of module variables as a function-local static, built on first
 * use and shared by every caller.
 */
#include "zorpel/statements/forms/statement_d_email_module.h"

namespace zorpel {

cmn::ModuleVariables<EmailStatementModule>& emailStatementModule() {
  static cmn::ModuleVariables<EmailStatementModule> module;
  return module;
}

cmn::ModuleVariables<EmailQueueEntry>& emailQueueBuffer() {
  static cmn::ModuleVariables<EmailQueueEntry> buffer;
  return buffer;
}

}  // namespace zorpel
