-- Users: one row per user. USE_PASSWORD holds a password hash (older rows: the plain text,
-- replaced by its hash at the next logon).
CREATE TABLE IF NOT EXISTS SYS_USER_TABLE (
  USE_ID VARCHAR(6) COLLATE GBK PRIMARY KEY,
  USE_NAME VARCHAR(20) COLLATE GBK,
  USE_PASSWORD VARCHAR(128) COLLATE GBK,
  SYS_USER VARCHAR(2) COLLATE GBK,
  STOP_RIGHT VARCHAR(4) COLLATE GBK,
  NOTE VARCHAR(30) COLLATE GBK,
  CREATE_NAME VARCHAR(20) COLLATE GBK,
  CREATE_DATE DATE,
  EDIT_NAME VARCHAR(20) COLLATE GBK,
  EDIT_DATE DATE
) WITHOUT ROWID;

-- Program groups.
CREATE TABLE IF NOT EXISTS SYS_COMPOSE_TABLE (
  COMPOSE_ID INTEGER PRIMARY KEY,
  COMPOSE_NAME VARCHAR(40) COLLATE GBK
) WITHOUT ROWID;

INSERT OR IGNORE INTO SYS_COMPOSE_TABLE (COMPOSE_ID, COMPOSE_NAME) VALUES
  (1, '售后服务管理'), (2, '数据统计报表'), (3, '基本数据录入编辑'), (4, '系统管理');

-- Programs, named as the rights checks name them; the right columns say which rights the
-- users window offers for the program.
CREATE TABLE IF NOT EXISTS SYS_PROGRAM_TABLE (
  COMPOSE_ID INTEGER NOT NULL,
  PROGRAM_ID INTEGER NOT NULL,
  PROGRAM_NAME VARCHAR(40) COLLATE GBK,
  ADD_RIGHT VARCHAR(2) COLLATE GBK,
  EDIT_RIGHT VARCHAR(2) COLLATE GBK,
  BROWSE_RIGHT VARCHAR(2) COLLATE GBK,
  PRINT_RIGHT VARCHAR(2) COLLATE GBK,
  VERIFY_RIGHT VARCHAR(2) COLLATE GBK,
  CURRENCY_RIGHT VARCHAR(2) COLLATE GBK,
  PRIMARY KEY (COMPOSE_ID, PROGRAM_ID)
) WITHOUT ROWID;

INSERT OR IGNORE INTO SYS_PROGRAM_TABLE
  (COMPOSE_ID, PROGRAM_ID, PROGRAM_NAME, ADD_RIGHT, EDIT_RIGHT, BROWSE_RIGHT, PRINT_RIGHT, VERIFY_RIGHT, CURRENCY_RIGHT)
VALUES
  (1, 1, '客户资料录入编辑', '是', '是', '是', '是', '是', '是'),
  (1, 2, '售后服务派工管理', '是', '是', '是', '是', '是', '是'),
  (1, 3, '售后投诉资料管理', '是', '是', '是', '是', '是', '是'),
  (1, 4, '售后回访资料管理', '是', '是', '是', '是', '是', '是'),
  (1, 5, '事务提醒资料管理', '是', '是', '是', '是', '是', '是'),
  (1, 6, '客户来电记录管理', '是', '是', '是', '是', '是', '是'),
  (2, 1, '售后派工数据统计报表', '否', '否', '是', '是', '否', '否'),
  (2, 2, '员工派工费用统计报表', '否', '否', '是', '是', '否', '否'),
  (2, 3, '售后配件更换统计报表', '否', '否', '是', '是', '否', '否'),
  (2, 4, '售后配件更换明细查询', '否', '否', '是', '是', '否', '否'),
  (2, 5, '售后投诉资料统计报表', '否', '否', '是', '是', '否', '否'),
  (2, 6, '售后回访资料统计报表', '否', '否', '是', '是', '否', '否'),
  (3, 1, '公司部门录入编辑', '是', '是', '是', '是', '是', '是'),
  (3, 2, '公司员工录入编辑', '是', '是', '是', '是', '是', '是'),
  (3, 3, '客户区域录入编辑', '是', '是', '是', '是', '是', '是'),
  (3, 4, '产品类别录入编辑', '是', '是', '是', '是', '是', '是'),
  (3, 5, '配件类别录入编辑', '是', '是', '是', '是', '是', '是'),
  (3, 6, '派工状态录入编辑', '是', '是', '是', '是', '是', '是'),
  (4, 1, '数据备份管理', '否', '否', '是', '否', '否', '否'),
  (4, 2, '过时数据删除', '是', '否', '是', '否', '否', '否'),
  (4, 3, '数据恢复管理', '否', '否', '是', '否', '否', '否');

-- The deletion of old data enables its items by the right to add: databases made before it was
-- offered get the box too.
UPDATE SYS_PROGRAM_TABLE SET ADD_RIGHT = '是'
WHERE COMPOSE_ID = 4 AND PROGRAM_ID = 2 AND ADD_RIGHT IS NOT '是';

-- Rights of each user for each program, each "是" or "否" (empty counts as "否").
-- DElETE_RIGHT is spelled so; column names are matched without regard to case.
CREATE TABLE IF NOT EXISTS SYS_RIGHT_TABLE (
  USE_ID VARCHAR(6) COLLATE GBK NOT NULL,
  COMPOSE_ID INTEGER NOT NULL,
  PROGRAM_ID INTEGER NOT NULL,
  ADD_RIGHT VARCHAR(2) COLLATE GBK,
  EDIT_RIGHT VARCHAR(2) COLLATE GBK,
  DElETE_RIGHT VARCHAR(2) COLLATE GBK,
  BROWSE_RIGHT VARCHAR(2) COLLATE GBK,
  PRINT_RIGHT VARCHAR(2) COLLATE GBK,
  VERIFY_RIGHT VARCHAR(2) COLLATE GBK,
  CURRENCY_RIGHT VARCHAR(2) COLLATE GBK,
  PRIMARY KEY (USE_ID, COMPOSE_ID, PROGRAM_ID)
) WITHOUT ROWID;

